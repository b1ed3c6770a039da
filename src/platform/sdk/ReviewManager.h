#pragma once

#include <memory>

#include "platform/sdk/ReviewBackend.h"
#include "platform/sdk/ReviewOperation.h"

namespace platform {

// The client of the platform's in-app review service. Creating one and
// each of its calls are announced as platform calls ("CreateReviewClient"
// {}, "RequestReviewFlow" {}, "LaunchReviewFlow" {"token"}), then handed to
// the installed back end, which completes the returned operation later.
// Without an installed back end a SimulatedReviewService with its default
// timing stands in (the desktop has no store to ask). Main thread only.
class ReviewManager {
public:
    ReviewManager();

    // Starts a request for a review flow.
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // Starts the review dialog for a prepared request.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    // Installs the service; null brings back the default stand-in.
    static void SetBackend(std::shared_ptr<ReviewBackend> backend);
    // The installed service (never null).
    static ReviewBackend& backend();
};

}  // namespace platform

#pragma once

#include <memory>

#include "platform/sdk/ReviewOperation.h"

namespace platform {

// The platform's in-app review service behind ReviewManager: the phone
// store's own, or SimulatedReviewService off the phones. Each call starts
// its step and completes `operation` later (never inside the call is
// allowed too, but not required); ReviewManager has already announced it.
class ReviewBackend {
public:
    virtual ~ReviewBackend() = default;

    // Asks the store for a review flow; completes with a ReviewInfo or an error.
    virtual void RequestReviewFlow(const std::shared_ptr<ReviewOperation>& operation) = 0;
    // Shows the review dialog for `info`; completes when the dialog is done
    // or the platform decided not to show it.
    virtual void LaunchReviewFlow(const ReviewInfo& info, const std::shared_ptr<ReviewOperation>& operation) = 0;
};

}  // namespace platform

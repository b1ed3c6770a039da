#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/sdk/ReviewBackend.h"

namespace platform {

// The in-app review service of a platform without a store (the desktop,
// headless runs, tests): a request is answered after `requestMilliseconds`
// of real time with a fresh review (or, with `failRequests`, an error), and
// a launched dialog "shows" for `dialogMilliseconds`, announced as the
// platform call "ReviewDialogShown" {"token"}, then completes. Answers
// arrive through asynchronous sequences, so they survive a scene reload
// and come outside any event dispatch. Main thread only.
class SimulatedReviewService final : public ReviewBackend {
public:
    struct Settings {
        int requestMilliseconds = 300;
        int dialogMilliseconds = 1000;
        bool failRequests = false;
    };

    SimulatedReviewService() = default;
    explicit SimulatedReviewService(Settings settings) : settings_(settings) {}

    void RequestReviewFlow(const std::shared_ptr<ReviewOperation>& operation) override;
    void LaunchReviewFlow(const ReviewInfo& info, const std::shared_ptr<ReviewOperation>& operation) override;

    // Requests asked for so far, and dialogs shown.
    std::size_t requestsMade() const { return requests_; }
    std::size_t dialogsShown() const { return dialogs_; }

private:
    Settings settings_;
    std::size_t requests_ = 0;
    std::size_t dialogs_ = 0;
};

}  // namespace platform

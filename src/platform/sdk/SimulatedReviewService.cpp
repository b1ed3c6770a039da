/*
 * Answers each review call by starting a coroutine that waits for the configured time and then
 * settles the caller's operation. The operation crosses the wait as a weak pointer, so the caller
 * must keep its own shared pointer to receive the answer.
 */
#include "platform/sdk/SimulatedReviewService.h"

#include "platform/async/Routine.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/core/PlatformCalls.h"

namespace platform {
namespace {

// The operation is held weakly: nobody waits for one that was let go.
Routine AnswerRequest(std::weak_ptr<ReviewOperation> operation, int milliseconds, bool fail, std::string token) {
    co_await Delay(milliseconds);
    // Locked only after the wait, so the strong reference lasts just long enough to give the
    // answer.
    const std::shared_ptr<ReviewOperation> waiting = operation.lock();
    if (!waiting) co_return;
    if (fail) {
        waiting->Fail("the simulated store refused the review request");
    } else {
        waiting->Succeed(ReviewInfo{std::move(token)});
    }
}

Routine ShowDialog(std::weak_ptr<ReviewOperation> operation, int milliseconds) {
    co_await Delay(milliseconds);
    if (const std::shared_ptr<ReviewOperation> waiting = operation.lock()) waiting->Succeed();
}

}  // namespace

void SimulatedReviewService::RequestReviewFlow(const std::shared_ptr<ReviewOperation>& operation) {
    ++requests_;
    // The count is raised first, so tokens run from simulated-review-1 and do not repeat within
    // one service.
    const std::string token = "simulated-review-" + std::to_string(requests_);
    RunAsync(AnswerRequest(operation, settings_.requestMilliseconds, settings_.failRequests, token),
             "SimulatedReviewService.request");
}

void SimulatedReviewService::LaunchReviewFlow(const ReviewInfo& info,
                                              const std::shared_ptr<ReviewOperation>& operation) {
    ++dialogs_;
    // Announced before the wait starts, while the operation completes only after it.
    AnnouncePlatformCall("ReviewDialogShown", {{"token", info.token}});
    RunAsync(ShowDialog(operation, settings_.dialogMilliseconds), "SimulatedReviewService.dialog");
}

}  // namespace platform

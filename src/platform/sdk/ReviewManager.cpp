/*
 * Starts in-app review steps on a shared, replaceable service and hands the caller an operation to
 * poll. Each step is announced, then given a new operation that the service and the caller own
 * together. The info from a finished request is what LaunchReviewFlow takes next.
 */
#include "platform/sdk/ReviewManager.h"

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/SimulatedReviewService.h"

namespace platform {
namespace {
std::shared_ptr<ReviewBackend>& installedReviewManager() {
    static std::shared_ptr<ReviewBackend> service;
    return service;
}
// A copy keeps the service alive if it is replaced during its own call.
std::shared_ptr<ReviewBackend> Service() {
    if (!installedReviewManager()) installedReviewManager() = std::make_shared<SimulatedReviewService>();
    return installedReviewManager();
}
}  // namespace

ReviewManager::ReviewManager() { AnnouncePlatformCall("CreateReviewClient", nlohmann::ordered_json::object()); }

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    AnnouncePlatformCall("RequestReviewFlow", nlohmann::ordered_json::object());
    auto operation = std::make_shared<ReviewOperation>();
    // The service may complete the operation inside this call, so the caller can receive one that
    // is already done.
    Service()->RequestReviewFlow(operation);
    return operation;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    // The trace gets only the token, while the service gets the whole info.
    AnnouncePlatformCall("LaunchReviewFlow", {{"token", info.token}});
    auto operation = std::make_shared<ReviewOperation>();
    Service()->LaunchReviewFlow(info, operation);
    return operation;
}

void ReviewManager::SetBackend(std::shared_ptr<ReviewBackend> backend) { installedReviewManager() = std::move(backend); }

ReviewBackend& ReviewManager::backend() { return *Service(); }

}  // namespace platform

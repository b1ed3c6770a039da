/*
 * Passes each announced call straight to one process-wide observer, on the caller's thread;
 * setting another replaces it, and an empty one turns announcements off.
 */
#include "platform/core/PlatformCalls.h"

namespace platform {
namespace {
PlatformCallObserver& Observer() {
    static PlatformCallObserver observer;
    return observer;
}
}  // namespace

void SetPlatformCallObserver(PlatformCallObserver observer) { Observer() = std::move(observer); }

void AnnouncePlatformCall(std::string_view operation, const nlohmann::ordered_json& args) {
    if (auto& observer = Observer()) observer(operation, args);
}

bool IsPlatformCallObserved() { return static_cast<bool>(Observer()); }

}  // namespace platform

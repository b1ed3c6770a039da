#include "platform/sdk/Haptics.h"

#include <string>

#include "platform/core/PlatformCalls.h"

namespace platform {
namespace {
std::shared_ptr<HapticsBackend>& installedHaptics() {
    static std::shared_ptr<HapticsBackend> backend;
    return backend;
}
}  // namespace

void Haptics::Play(std::string_view kind, bool allowFallback) {
    AnnouncePlatformCall("Haptic", {{"kind", std::string(kind)}});
    // A copy keeps the back end alive if it is replaced during its own call.
    if (std::shared_ptr<HapticsBackend> device = installedHaptics()) device->Play(kind, allowFallback);
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) { installedHaptics() = std::move(backend); }

HapticsBackend* Haptics::backend() { return installedHaptics().get(); }

}  // namespace platform

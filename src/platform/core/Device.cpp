/*
 * Keeps one process-wide DeviceInfo, created on first use; writers and readers share it through
 * the same reference.
 */
#include "platform/core/Device.h"

namespace platform {

DeviceInfo& Device::Mutable() {
    static DeviceInfo info;
    return info;
}

const DeviceInfo& Device::Info() { return Mutable(); }

glm::vec4 Device::SafeArea() {
    const DeviceInfo& info = Info();
    // Built from the current size on each call, so after SetScreenSize({800, 600}) an unset area
    // reads (0, 0, 800, 600).
    if (!info.safeAreaSet) return {0, 0, info.screenSize.x, info.screenSize.y};
    return info.safeArea;
}

void Device::SetScreenSize(glm::ivec2 size) { Mutable().screenSize = size; }

std::string_view Device::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Desktop: return "desktop";
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::IPhone: return "ios";
    }
    return "desktop";
}

}  // namespace platform

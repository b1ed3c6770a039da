#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

enum class RuntimePlatform { Desktop, Android, IPhone };

// What the game may ask about the device and the application: identity,
// platform, system language, screen and safe area. Set by the back end (or
// the runner's options) before the first scene loads; read-only for the game.
struct DeviceInfo {
    std::string applicationIdentifier = "com.storerun.game";
    std::string productName = "Store Run";
    std::string version = "0.1.0";
    RuntimePlatform platform = RuntimePlatform::Desktop;
    // A language name as the engine reports it ("English", "German", ...).
    std::string systemLanguage = "English";
    glm::ivec2 screenSize{1080, 1920};
    // x, y, width, height in pixels, origin bottom-left.
    glm::vec4 safeArea{0, 0, 1080, 1920};
    bool safeAreaSet = false;
};

class Device {
public:
    static const DeviceInfo& Info();
    static DeviceInfo& Mutable();

    static int ScreenWidth() { return Info().screenSize.x; }
    static int ScreenHeight() { return Info().screenSize.y; }
    // The safe area; the whole screen unless one was set.
    static glm::vec4 SafeArea();
    // Changes the screen size (a resize or rotation); a safe area that was
    // never set keeps covering the whole screen.
    static void SetScreenSize(glm::ivec2 size);

    static std::string_view PlatformName(RuntimePlatform platform);
};

}  // namespace platform

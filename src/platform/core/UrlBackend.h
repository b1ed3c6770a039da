#pragma once

#include <string_view>

namespace platform {

// What opens an address for Platform::OpenURL: the desktop's browser or mail
// program, the phone's intent or URL scheme handler. Headless runs install
// none, so nothing leaves the process.
class UrlBackend {
public:
    virtual ~UrlBackend() = default;
    // Opens `url` outside the game; called on the main thread, never with an
    // empty address. Must not call back into Platform::OpenURL.
    virtual void Open(std::string_view url) = 0;
};

}  // namespace platform

#pragma once

#include <memory>
#include <string_view>

#include "platform/core/UrlBackend.h"

namespace platform {

// Reaching outside the game: opening an address (a store page, a mail
// draft, a social network's app link). Every call is announced as the
// platform call "OpenURL" {"url"} before the back end carries it out. Main
// thread only.
class Platform {
public:
    // Announces the call, then hands `url` to the back end. An empty address
    // is announced (the trace shows what the game asked for), logged as a
    // warning and not handed on. Without a back end nothing is opened.
    static void OpenURL(std::string_view url);

    // Installs the back end that opens addresses; null removes it (headless).
    // The back end is kept until replaced.
    static void SetUrlBackend(std::shared_ptr<UrlBackend> backend);
    // The installed back end; null when none.
    static UrlBackend* urlBackend();
};

}  // namespace platform

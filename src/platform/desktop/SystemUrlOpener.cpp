/*
 * Hands an address to SDL and, when SDL reports a failure, logs a warning keyed by the address's
 * scheme.
 */
#include "platform/desktop/SystemUrlOpener.h"

#include <set>
#include <string>

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform::desktop {

std::string_view SystemUrlOpener::SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // Digits, '+', '-' and '.' count only after the first character: "a1:x" gives "a1", while
        // "1a:x" gives an empty scheme.
        if (!letter && !(i > 0 && other)) return {};
    }
    return url.substr(0, colon);
}

void SystemUrlOpener::Open(std::string_view url) {
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) == 0) return;
    // Once per scheme: a social link tried at every tap would repeat itself.
    static std::set<std::string> reported;
    // Addresses without a scheme share the empty entry, so they get one warning between them.
    if (!reported.insert(std::string(SchemeOf(url))).second) return;
    Log::Warning("[SystemUrlOpener] No program on this desktop opens \"" + address + "\": " + SDL_GetError());
}

}  // namespace platform::desktop

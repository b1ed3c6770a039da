#pragma once

#include <string_view>

#include "platform/core/UrlBackend.h"

namespace platform::desktop {

// Opens addresses with the desktop's own programs (the browser for a web
// page, the mail program for a mailto: draft) through SDL. An address no
// program takes — a phone app's link such as "fb://" on a desktop — is
// reported once per scheme as a warning; the game goes on.
class SystemUrlOpener final : public UrlBackend {
public:
    void Open(std::string_view url) override;

    // "fb" for "fb://profile", "mailto" for "mailto:a@b"; empty when the
    // address starts with no scheme.
    static std::string_view SchemeOf(std::string_view url);
};

}  // namespace platform::desktop

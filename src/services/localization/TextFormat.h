#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace sr {

// Fills the "{0}" placeholders of a localized or authored label text
// (fmt's syntax, which reads composite texts such as "Level {0}" or
// "{0}%"). Authored texts are design data, so a malformed one ("Level {0",
// "{1}" with one argument, "{0:N2}") must not stop the game: it is shown as
// it stands, with one warning per distinct text for the life of the
// process. A width or precision above `MaxWidth`, or one taken from an
// argument ("{0:{1}}"), counts as malformed: a label never needs more, and
// "{0:2000000000}" would ask for gigabytes of padding. Main thread only.
class TextFormat {
public:
    static constexpr long MaxWidth = 256;

    // `format` filled with `args`, or `format` unchanged when it is malformed.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        if (const std::string why = WidthProblem(format); !why.empty()) {
            ReportMalformed(format, why);
            return std::string(format);
        }
        try {
            return fmt::format(fmt::runtime(format), args...);
        } catch (const fmt::format_error& error) {
            ReportMalformed(format, error.what());
            return std::string(format);
        }
    }

    // Why the widths and precisions of `format`'s placeholders cannot be
    // used; empty when they can (or when it has none).
    static std::string WidthProblem(std::string_view format);

private:
    static void ReportMalformed(std::string_view format, std::string_view reason);
};

}  // namespace sr

/*
 * Checks the widths in a label's placeholders before Format hands the text to fmt, since fmt would
 * build the padding before anything could stop it, and logs texts that cannot be used.
 */
#include "services/localization/TextFormat.h"

#include <algorithm>
#include <functional>
#include <set>

#include "platform/log/Log.h"

namespace sr {

std::string TextFormat::WidthProblem(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '{') continue;
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;  // an escaped brace
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        const std::size_t colon = format.find(':', i + 1);
        if (close == std::string_view::npos) return {};  // unclosed: fmt reports it
        // Without a colon the search gives npos, which is above close, so a plain {0} goes
        // unchecked.
        if (colon < close) {
            const std::string_view spec = format.substr(colon + 1, close - colon - 1);
            if (spec.find('{') != std::string_view::npos) {
                return "a width or precision taken from an argument is not allowed";
            }
            // Every run of digits: a fill character, a width or a precision.
            long number = -1;
            for (const char c : std::string(spec) + ' ') {
                if (c >= '0' && c <= '9') {
                    // Held at 257, so a long run of digits cannot overflow: 2000000000 goes 2, 20,
                    // 200, then 257, and is refused there.
                    number = std::min((number < 0 ? 0 : number * 10) + (c - '0'), MaxWidth + 1);
                } else {
                    number = -1;
                }
                if (number > MaxWidth) {
                    return "a width or precision above the limit of " + std::to_string(MaxWidth);
                }
            }
        }
        i = close;
    }
    return {};
}

void TextFormat::ReportMalformed(std::string_view format, std::string_view reason) {
    // Counters format on every tween step: one warning per text, not per frame.
    static std::set<std::string, std::less<>> reported;
    // The set is keyed by the text alone, so a second reason for the same text is not logged.
    if (reported.contains(format)) return;
    reported.emplace(format);
    platform::Log::Warning("[TextFormat] the text '" + std::string(format) + "' is no valid format (" +
                           std::string(reason) + "); it is shown as it stands");
}

}  // namespace sr

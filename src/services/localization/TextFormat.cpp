#include "services/localization/TextFormat.h"

#include <functional>
#include <set>

#include "platform/log/Log.h"

namespace sr {

void TextFormat::ReportMalformed(std::string_view format, std::string_view reason) {
    // Counters format on every tween step: one warning per text, not per frame.
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(format)) return;
    reported.emplace(format);
    platform::Log::Warning("[TextFormat] the text '" + std::string(format) + "' is no valid format (" +
                           std::string(reason) + "); it is shown as it stands");
}

}  // namespace sr

/*
 * Checks authored money amounts on loading and logs each faulty asset path once, through a single
 * set shared by both kinds of report.
 */
#include "app/scene/DesignData.h"

#include <algorithm>
#include <set>

#include "foundation/core/IntVariable.h"
#include "platform/log/Log.h"

namespace sr::app {

void DesignData::WarnOnce(std::string_view path, std::string_view fallback) {
    ReportOnce(path, "missing or unusable; " + std::string(fallback));
}

IntVariable* DesignData::LoadAmount(std::string_view path, std::string_view fallback) {
    IntVariable* amount = Load<IntVariable>(path, fallback);
    if (amount != nullptr && (amount->Value < 0 || amount->Value > MaxAmount)) {
        // For example, -5 becomes 0 and 2,000,000,000 becomes 1,000,000,000.
        const int admitted = std::clamp(amount->Value, 0, MaxAmount);
        ReportOnce(path, "Value " + std::to_string(amount->Value) + " is outside 0.." + std::to_string(MaxAmount) +
                             "; " + std::to_string(admitted) + " is used");
        // Written into the loaded asset itself, so holders of this pointer read the admitted
        // amount.
        amount->Value = admitted;
    }
    return amount;
}

void DesignData::ReportOnce(std::string_view path, std::string_view problem) {
    static std::set<std::string, std::less<>> reported;
    // A second, different problem with the same path stays silent.
    if (reported.contains(path)) return;
    reported.emplace(path);
    platform::Log::Warning("[DesignData] " + std::string(path) + ".asset.json: " + std::string(problem));
}

}  // namespace sr::app

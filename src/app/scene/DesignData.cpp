#include "app/scene/DesignData.h"

#include <set>

#include "platform/log/Log.h"

namespace sr::app {

void DesignData::WarnOnce(std::string_view path, std::string_view fallback) {
    ReportOnce(path, "missing or unusable; " + std::string(fallback));
}

void DesignData::ReportOnce(std::string_view path, std::string_view problem) {
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(path)) return;
    reported.emplace(path);
    platform::Log::Warning("[DesignData] " + std::string(path) + ".asset.json: " + std::string(problem));
}

}  // namespace sr::app

#include "app/scene/DesignData.h"

#include <set>

#include "platform/log/Log.h"

namespace sr::app {

void DesignData::WarnOnce(std::string_view path, std::string_view fallback) {
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(path)) return;
    reported.emplace(path);
    platform::Log::Warning("[DesignData] " + std::string(path) + ".asset.json: missing or unusable; " +
                           std::string(fallback));
}

}  // namespace sr::app

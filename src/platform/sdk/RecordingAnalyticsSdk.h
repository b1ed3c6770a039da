#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AnalyticsSdkBackend.h"

namespace platform {

// An analytics SDK that sends nothing anywhere and remembers every call, in
// order, as one line each: "SetVersionName 0.1.0", "Build <apiKey>
// crashReporting=true logging=true logLevel=verbose messaging=true
// includeBackgroundSessionsInMetrics=true", "LogEvent <eventId> k=v k=v"
// (parameters in key order). The desktop's stand-in and the tests' probe.
class RecordingAnalyticsSdk final : public AnalyticsSdkBackend {
public:
    void SetVersionName(std::string_view versionName) override;
    void Build(const AnalyticsSdkOptions& options, std::string_view apiKey) override;
    void LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters) override;

    std::vector<std::string> calls;
};

}  // namespace platform

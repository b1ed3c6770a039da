#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// How the analytics SDK is built before it starts. The game sets every
// switch on; the defaults are what a bare builder would use.
struct AnalyticsSdkOptions {
    bool crashReporting = false;
    bool logging = false;
    // "verbose", "debug", "info", "warn", "error", "assert".
    std::string logLevel = "warn";
    bool messaging = false;
    // Sessions spent in the background count in the metrics.
    bool includeBackgroundSessionsInMetrics = false;
};

// The platform's analytics SDK behind AnalyticsSdk (a phone's client
// library, or RecordingAnalyticsSdk off the phones and in tests). The
// facade has announced each call already. Main thread only.
class AnalyticsSdkBackend {
public:
    virtual ~AnalyticsSdkBackend() = default;

    virtual void SetVersionName(std::string_view versionName) = 0;
    // Builds the SDK with `options` and starts its session under `apiKey`.
    virtual void Build(const AnalyticsSdkOptions& options, std::string_view apiKey) = 0;
    virtual void LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace platform

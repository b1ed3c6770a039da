#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/AnalyticsSdkBackend.h"

namespace platform {

// The analytics SDK as the game sees it: a version name, one build-and-start
// with its options and API key, and named events with text parameters.
// Each call is announced as a platform call ("SetVersionName"
// {"versionName"}, "StartAnalytics" {the options by name, "apiKey"},
// "LogEvent" {"eventId", "parameters"}), then carried out by the installed
// back end. Without one, a RecordingAnalyticsSdk stands in (no platform
// here ships the SDK). Main thread only.
class AnalyticsSdk {
public:
    AnalyticsSdk() = delete;

    static void SetVersionName(std::string_view versionName);
    static void Build(const AnalyticsSdkOptions& options, std::string_view apiKey);
    static void LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters);

    // Installs the SDK; null brings back the default stand-in.
    static void SetBackend(std::shared_ptr<AnalyticsSdkBackend> backend);
    // The installed SDK (never null).
    static AnalyticsSdkBackend& backend();
};

}  // namespace platform

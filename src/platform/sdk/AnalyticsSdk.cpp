#include "platform/sdk/AnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"

namespace platform {
namespace {
std::shared_ptr<AnalyticsSdkBackend>& installed() {
    static std::shared_ptr<AnalyticsSdkBackend> sdk;
    return sdk;
}
// A copy keeps the SDK alive if it is replaced during its own call.
std::shared_ptr<AnalyticsSdkBackend> Sdk() {
    if (!installed()) installed() = std::make_shared<RecordingAnalyticsSdk>();
    return installed();
}
}  // namespace

void AnalyticsSdk::SetVersionName(std::string_view versionName) {
    AnnouncePlatformCall("SetVersionName", {{"versionName", versionName}});
    Sdk()->SetVersionName(versionName);
}

void AnalyticsSdk::Build(const AnalyticsSdkOptions& options, std::string_view apiKey) {
    AnnouncePlatformCall("StartAnalytics", {{"crashReporting", options.crashReporting},
                                            {"logging", options.logging},
                                            {"logLevel", options.logLevel},
                                            {"messaging", options.messaging},
                                            {"includeBackgroundSessionsInMetrics",
                                             options.includeBackgroundSessionsInMetrics},
                                            {"apiKey", apiKey}});
    Sdk()->Build(options, apiKey);
}

void AnalyticsSdk::LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters) {
    if (IsPlatformCallObserved()) {
        AnnouncePlatformCall("LogEvent", {{"eventId", eventId}, {"parameters", parameters}});
    }
    Sdk()->LogEvent(eventId, parameters);
}

void AnalyticsSdk::SetBackend(std::shared_ptr<AnalyticsSdkBackend> backend) { installed() = std::move(backend); }

AnalyticsSdkBackend& AnalyticsSdk::backend() { return *Sdk(); }

}  // namespace platform

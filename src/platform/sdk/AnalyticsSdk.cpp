/*
 * Passes the game's analytics calls on to one process-wide back end, announcing each as a platform
 * call first, so the trace shows a call before the back end acts on it. The back end lives in a
 * function-local static slot that SetBackend overwrites and the other methods read through
 * AnalyticsBackend().
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"

namespace platform {
namespace {
std::shared_ptr<AnalyticsSdkBackend>& installedAnalyticsSdk() {
    static std::shared_ptr<AnalyticsSdkBackend> sdk;
    return sdk;
}
// A copy keeps the SDK alive if it is replaced during its own call.
std::shared_ptr<AnalyticsSdkBackend> AnalyticsBackend() {
    // The check runs on each use, so SetBackend(nullptr) only empties the slot; the next call
    // fills it with a fresh recorder whose call list starts empty.
    if (!installedAnalyticsSdk()) installedAnalyticsSdk() = std::make_shared<RecordingAnalyticsSdk>();
    return installedAnalyticsSdk();
}
}  // namespace

void AnalyticsSdk::SetVersionName(std::string_view versionName) {
    AnnouncePlatformCall("SetVersionName", {{"versionName", versionName}});
    AnalyticsBackend()->SetVersionName(versionName);
}

void AnalyticsSdk::Build(const AnalyticsSdkOptions& options, std::string_view apiKey) {
    AnnouncePlatformCall("StartAnalytics", {{"crashReporting", options.crashReporting},
                                            {"logging", options.logging},
                                            {"logLevel", options.logLevel},
                                            {"messaging", options.messaging},
                                            {"includeBackgroundSessionsInMetrics",
                                             options.includeBackgroundSessionsInMetrics},
                                            {"apiKey", apiKey}});
    AnalyticsBackend()->Build(options, apiKey);
}

void AnalyticsSdk::LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters) {
    // Spares turning the whole parameter map into JSON when nobody is observing; the back end gets
    // the event either way.
    if (IsPlatformCallObserved()) {
        AnnouncePlatformCall("LogEvent", {{"eventId", eventId}, {"parameters", parameters}});
    }
    AnalyticsBackend()->LogEvent(eventId, parameters);
}

void AnalyticsSdk::SetBackend(std::shared_ptr<AnalyticsSdkBackend> backend) { installedAnalyticsSdk() = std::move(backend); }

// The copy ends with this statement, so the reference lives only as long as something else,
// normally the slot, still owns the back end. Don't hold it across SetBackend.
AnalyticsSdkBackend& AnalyticsSdk::backend() { return *AnalyticsBackend(); }

}  // namespace platform

/*
 * Turns each analytics call into one line of text appended to a shared list, so call order can be
 * read back from the list order.
 */
#include "platform/sdk/RecordingAnalyticsSdk.h"

namespace platform {
namespace {
const char* Flag(bool on) { return on ? "true" : "false"; }
}  // namespace

void RecordingAnalyticsSdk::SetVersionName(std::string_view versionName) {
    calls.push_back("SetVersionName " + std::string(versionName));
}

void RecordingAnalyticsSdk::Build(const AnalyticsSdkOptions& options, std::string_view apiKey) {
    // Options are written in a fixed order whatever their values, so tests can compare the whole
    // line.
    calls.push_back("Build " + std::string(apiKey) + " crashReporting=" + Flag(options.crashReporting) +
                    " logging=" + Flag(options.logging) + " logLevel=" + options.logLevel +
                    " messaging=" + Flag(options.messaging) +
                    " includeBackgroundSessionsInMetrics=" + Flag(options.includeBackgroundSessionsInMetrics));
}

void RecordingAnalyticsSdk::LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters) {
    std::string line = "LogEvent " + std::string(eventId);
    // std::map iterates by key, so level=3 and coins=10 give "LogEvent <id> coins=10 level=3"
    // whatever the insertion order. An empty map leaves just the id.
    for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
    calls.push_back(std::move(line));
}

}  // namespace platform

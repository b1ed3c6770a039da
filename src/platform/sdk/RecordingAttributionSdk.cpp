/*
 * Logs the SDK calls as text and lets a test play the server by pushing reports to the current
 * listener. InitSdk and SetListener both write the same listener pointer, and the Report functions
 * read it at the moment of the call.
 */
#include "platform/sdk/RecordingAttributionSdk.h"

namespace platform {

void RecordingAttributionSdk::InitSdk(std::string_view devKey, std::string_view appId,
                                      AttributionListener* listener) {
    calls.push_back("InitSdk " + std::string(devKey) + " " + std::string(appId));
    // Overwrites a listener set earlier, even with null. The pointer is not owned, so the listener
    // must be taken off before it is destroyed.
    listener_ = listener;
}

void RecordingAttributionSdk::StartSdk() { calls.emplace_back("StartSdk"); }

void RecordingAttributionSdk::Log(std::string_view label, std::string_view text) {
    calls.push_back("Log " + std::string(label) + " " + std::string(text));
}

bool RecordingAttributionSdk::ReportConversionData(const std::string& data) {
    // Nothing is queued: a report made before a listener is set is lost, not replayed later.
    // Otherwise the listener runs inside this call.
    if (listener_ == nullptr) return false;
    listener_->onConversionDataSuccess(data);
    return true;
}

bool RecordingAttributionSdk::ReportConversionDataFail(const std::string& error) {
    if (listener_ == nullptr) return false;
    listener_->onConversionDataFail(error);
    return true;
}

bool RecordingAttributionSdk::ReportAppOpenAttribution(const std::string& data) {
    if (listener_ == nullptr) return false;
    listener_->onAppOpenAttribution(data);
    return true;
}

bool RecordingAttributionSdk::ReportAppOpenAttributionFailure(const std::string& error) {
    if (listener_ == nullptr) return false;
    listener_->onAppOpenAttributionFailure(error);
    return true;
}

}  // namespace platform

#include "platform/sdk/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/RecordingAttributionSdk.h"

namespace platform {
namespace {
std::shared_ptr<AttributionSdkBackend>& installed() {
    static std::shared_ptr<AttributionSdkBackend> sdk;
    return sdk;
}
std::shared_ptr<AttributionSdkBackend> Sdk() {
    if (!installed()) installed() = std::make_shared<RecordingAttributionSdk>();
    return installed();
}
}  // namespace

void AttributionSdk::InitSdk(std::string_view devKey, std::string_view appId, AttributionListener* listener) {
    AnnouncePlatformCall("InitAttribution", {{"devKey", devKey}, {"appId", appId}});
    Sdk()->InitSdk(devKey, appId, listener);
}

void AttributionSdk::StartSdk() {
    AnnouncePlatformCall("StartAttribution", nlohmann::ordered_json::object());
    Sdk()->StartSdk();
}

void AttributionSdk::Log(std::string_view label, std::string_view text) {
    AnnouncePlatformCall("LogAttribution", {{"label", label}, {"text", text}});
    Sdk()->Log(label, text);
}

void AttributionSdk::SetListener(AttributionListener* listener) { Sdk()->SetListener(listener); }

void AttributionSdk::SetBackend(std::shared_ptr<AttributionSdkBackend> backend) { installed() = std::move(backend); }

AttributionSdkBackend& AttributionSdk::backend() { return *Sdk(); }

}  // namespace platform

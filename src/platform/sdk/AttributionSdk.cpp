/*
 * Carries the game's install-attribution calls to a single shared back end, held in a static slot
 * and replaced by a recorder when the slot is empty. InitSdk, StartSdk and Log are announced
 * before they are forwarded, while SetListener goes straight through.
 */
#include "platform/sdk/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/RecordingAttributionSdk.h"

namespace platform {
namespace {
std::shared_ptr<AttributionSdkBackend>& installedAttributionSdk() {
    static std::shared_ptr<AttributionSdkBackend> sdk;
    return sdk;
}
// Returned by value so that the caller's copy keeps the SDK alive if the slot is replaced during
// the call.
std::shared_ptr<AttributionSdkBackend> AttributionBackend() {
    if (!installedAttributionSdk()) installedAttributionSdk() = std::make_shared<RecordingAttributionSdk>();
    return installedAttributionSdk();
}
}  // namespace

void AttributionSdk::InitSdk(std::string_view devKey, std::string_view appId, AttributionListener* listener) {
    AnnouncePlatformCall("InitAttribution", {{"devKey", devKey}, {"appId", appId}});
    AttributionBackend()->InitSdk(devKey, appId, listener);
}

void AttributionSdk::StartSdk() {
    AnnouncePlatformCall("StartAttribution", nlohmann::ordered_json::object());
    AttributionBackend()->StartSdk();
}

void AttributionSdk::Log(std::string_view label, std::string_view text) {
    AnnouncePlatformCall("LogAttribution", {{"label", label}, {"text", text}});
    AttributionBackend()->Log(label, text);
}

// The back end holds the listener, not this class, so installing another back end does not carry
// the listener over.
void AttributionSdk::SetListener(AttributionListener* listener) { AttributionBackend()->SetListener(listener); }

void AttributionSdk::SetBackend(std::shared_ptr<AttributionSdkBackend> backend) { installedAttributionSdk() = std::move(backend); }

AttributionSdkBackend& AttributionSdk::backend() { return *AttributionBackend(); }

}  // namespace platform

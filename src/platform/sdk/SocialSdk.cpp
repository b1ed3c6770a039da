/*
 * Announces each call and then forwards it to one process-wide back end. The back end is looked up
 * afresh each time, so a replacement takes effect from the next call.
 */
#include "platform/sdk/SocialSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/RecordingSocialSdk.h"

namespace platform {
namespace {
std::shared_ptr<SocialSdkBackend>& installedSocialSdk() {
    static std::shared_ptr<SocialSdkBackend> sdk;
    return sdk;
}
std::shared_ptr<SocialSdkBackend> SocialBackend() {
    // Made on first use and then kept, so later calls reach the same object until SetBackend
    // changes the slot.
    if (!installedSocialSdk()) installedSocialSdk() = std::make_shared<RecordingSocialSdk>();
    return installedSocialSdk();
}
}  // namespace

bool SocialSdk::IsInitialized() {
    AnnouncePlatformCall("IsSocialInitialized", nlohmann::ordered_json::object());
    return SocialBackend()->IsInitialized();
}

void SocialSdk::ActivateApp() {
    AnnouncePlatformCall("ActivateApp", nlohmann::ordered_json::object());
    SocialBackend()->ActivateApp();
}

void SocialSdk::Init() {
    AnnouncePlatformCall("InitSocial", nlohmann::ordered_json::object());
    SocialBackend()->Init();
}

void SocialSdk::SetBackend(std::shared_ptr<SocialSdkBackend> backend) { installedSocialSdk() = std::move(backend); }

// The reference does not keep the back end alive; do not hold it across a SetBackend.
SocialSdkBackend& SocialSdk::backend() { return *SocialBackend(); }

}  // namespace platform

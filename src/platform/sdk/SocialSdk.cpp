#include "platform/sdk/SocialSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/RecordingSocialSdk.h"

namespace platform {
namespace {
std::shared_ptr<SocialSdkBackend>& installed() {
    static std::shared_ptr<SocialSdkBackend> sdk;
    return sdk;
}
std::shared_ptr<SocialSdkBackend> Sdk() {
    if (!installed()) installed() = std::make_shared<RecordingSocialSdk>();
    return installed();
}
}  // namespace

bool SocialSdk::IsInitialized() {
    AnnouncePlatformCall("IsSocialInitialized", nlohmann::ordered_json::object());
    return Sdk()->IsInitialized();
}

void SocialSdk::ActivateApp() {
    AnnouncePlatformCall("ActivateApp", nlohmann::ordered_json::object());
    Sdk()->ActivateApp();
}

void SocialSdk::Init() {
    AnnouncePlatformCall("InitSocial", nlohmann::ordered_json::object());
    Sdk()->Init();
}

void SocialSdk::SetBackend(std::shared_ptr<SocialSdkBackend> backend) { installed() = std::move(backend); }

SocialSdkBackend& SocialSdk::backend() { return *Sdk(); }

}  // namespace platform

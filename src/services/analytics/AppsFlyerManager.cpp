/*
 * Brings up the attribution SDK at most once per run and keeps a live component as its listener.
 * Start and OnPolicyAccepted both lead to Initialize, which changes nothing until all its
 * conditions hold, so an attempt that stops early can be repeated. The note in the scene carry
 * outlasts this component, while listening_ speaks for this one alone.
 */
#include "services/analytics/AppsFlyerManager.h"

#include "platform/core/Device.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/analytics/AnalyticsConsent.h"
#include "services/keys/KeyManager.h"

namespace sr {

void AppsFlyerManager::Awake() { subscriptions_.Add<&AppsFlyerManager::OnPolicyAccepted>(this); }

void AppsFlyerManager::Start() {
    started_ = true;
    Initialize();
}

void AppsFlyerManager::OnDestroy() {
    // Only a component that registered itself clears the listener, so one that never got through
    // Initialize leaves the SDK as it is.
    if (listening_) platform::AttributionSdk::SetListener(nullptr);
    listening_ = false;
}

void AppsFlyerManager::Initialize() {
    if (listening_ || !AnalyticsConsent::Given()) return;
    const KeyManager* keys = KeyManager::Instance();
    if (keys == nullptr) return;
    const std::string devKey = keys->AppsFlyer().Key();
    if (devKey.empty()) return;
    const bool iOS = platform::Device::Info().platform == platform::RuntimePlatform::IPhone;
    const std::string appId = iOS ? keys->AppStoreAppId().Key() : std::string();
    // Returning here leaves listening_ false and the carry note unset, so a later call starts from
    // the beginning.
    if (iOS && appId.empty()) return;
    platform::SceneCarry& carry = platform::Engine::carry();
    if (carry.Has(Started)) {
        platform::AttributionSdk::SetListener(this);
    } else {
        platform::AttributionSdk::InitSdk(devKey, appId, this);
        platform::AttributionSdk::StartSdk();
        carry.Set(Started, true);
    }
    listening_ = true;
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    platform::AttributionSdk::Log("onConversionDataSuccess", conversionData);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    platform::AttributionSdk::Log("onConversionDataFail", error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    platform::AttributionSdk::Log("onAppOpenAttribution", attributionData);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    platform::AttributionSdk::Log("onAppOpenAttributionFailure", error);
}

void AppsFlyerManager::OnPolicyAccepted(const PolicyAccepted&) {
    // Before the first frame the start does it.
    if (started_) Initialize();
}

}  // namespace sr

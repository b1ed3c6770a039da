/*
 * Connects the game's ad events to the ads SDK, for interstitial and rewarded ads. Awake
 * configures the SDK and subscribes; once the SDK reports that it is initialized, the ad callbacks
 * are registered and the first loads begin. Each kind then goes round a loop of loading, being
 * shown on request, reporting AdFinished and loading again, with a timed retry after a failed
 * load. Update delivers the SDK's callbacks and counts the retries down. currentSourceId carries
 * the source from the request to the result.
 */
#include "services/ads/AppLovinAds.h"

#include <string>

#include <fmt/format.h>

#include "foundation/persistence/FakeAdsSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/time/Time.h"
#include "foundation/events/AdResult.h"
#include "services/keys/KeyManager.h"

namespace sr {

using platform::AdsSdk;

void AppLovinAds::Awake() {
    Initialize();
    subscriptions_.Add<&AppLovinAds::OnAdRequested>(this);
    subscriptions_.Add<&AppLovinAds::OnPolicyAccepted>(this);
}

void AppLovinAds::Update() {
    // Without a key the SDK was not started here, so there are no callbacks to wait for and no
    // retry can be pending.
    if (!sdkConfigured_) return;
    // Delivered before the retries are counted, so a wait set by a failure reported in this call
    // already loses this frame's time.
    AdsSdk::DeliverCallbacks();
    RunRetry(interstitialRetryIn_, &AppLovinAds::LoadInterstitial);
    RunRetry(rewardedRetryIn_, &AppLovinAds::LoadRewarded);
}

void AppLovinAds::Initialize() {
    if (KeyManager::Instance() == nullptr) {
        platform::Log::Warning("[AppLovinAds] No KeyManager asset in " + std::string(KeyManager::ResourcesFolder) +
                               ": ads are not configured and every request is answered Watched");
    }
    const std::string sdkKey = SdkKey();
    sdkConfigured_ = !sdkKey.empty();
    if (!sdkConfigured_) return;
    // The SDK is given a handle and not `this`, so a callback that arrives after the component is
    // gone does nothing.
    const platform::Handle<AppLovinAds> self(this);
    AdsSdk::SetSdkInitializedCallback([self](const platform::AdsSdkConfiguration& configuration) {
        if (AppLovinAds* ads = self.Get()) ads->OnInitialized(configuration);
    });
    AdsSdk::SetSdkKey(sdkKey);
    // A policy accepted in an earlier run is passed on before the SDK starts; one accepted later
    // arrives through OnPolicyAccepted.
    if (GameSettings::Default().Get<PolicyAcceptedSavable>().Value()) AllowUserRestricted();
    AdsSdk::InitializeSdk();
}

void AppLovinAds::AllowUserRestricted() {
    if (!sdkConfigured_) return;
    AdsSdk::SetHasUserConsent(true);
    AdsSdk::SetIsAgeRestrictedUser(false);
    AdsSdk::SetDoNotSell(false);
}

void AppLovinAds::InitializeInterstitials() {
    const platform::Handle<AppLovinAds> self(this);
    AdsSdk::SetInterstitialLoadFailedCallback([self](const std::string& id, const platform::AdErrorInfo& error) {
        if (AppLovinAds* ads = self.Get()) ads->OnInterstitialFailed(id, error);
    });
    AdsSdk::SetInterstitialHiddenCallback([self](const std::string& id, const platform::AdInfo& info) {
        if (AppLovinAds* ads = self.Get()) ads->OnInterstitialHidden(id, info);
    });
    LoadInterstitial();
}

void AppLovinAds::InitializeRewarded() {
    const platform::Handle<AppLovinAds> self(this);
    AdsSdk::SetRewardedAdLoadFailedCallback([self](const std::string& id, const platform::AdErrorInfo& error) {
        if (AppLovinAds* ads = self.Get()) ads->OnRewardedAdFailed(id, error);
    });
    AdsSdk::SetRewardedAdHiddenCallback([self](const std::string& id, const platform::AdInfo& info) {
        if (AppLovinAds* ads = self.Get()) ads->OnRewardedAdHidden(id, info);
    });
    AdsSdk::SetRewardedAdReceivedRewardCallback(
        [self](const std::string& id, const platform::AdReward& reward, const platform::AdInfo& info) {
            if (AppLovinAds* ads = self.Get()) ads->OnRewardedAdReceivedReward(id, reward, info);
        });
    LoadRewarded();
}

void AppLovinAds::LoadInterstitial() {
    // Cleared first, so a load started from elsewhere cancels a waiting retry, and an expired one
    // does not fire again in the next frame.
    interstitialRetryIn_.reset();
    const std::string unit = InterstitialAdUnitId();
    if (!unit.empty()) AdsSdk::LoadInterstitial(unit);
}

void AppLovinAds::LoadRewarded() {
    rewardedRetryIn_.reset();
    const std::string unit = RewardedAdUnitId();
    if (!unit.empty()) AdsSdk::LoadRewardedAd(unit);
}

void AppLovinAds::ShowAd(AdType type) {
    // A kind without an ad unit id falls through to the last branch and is answered Watched, so
    // the requester still gets a result.
    if (type == AdType::Rewarded && !RewardedAdUnitId().empty()) {
        ShowRewarded();
    } else if (type == AdType::Interstitial && !InterstitialAdUnitId().empty()) {
        ShowInterstitial();
    } else {
        AdFinished::Raise(type, AdResult::Watched, currentSourceId);
    }
}

void AppLovinAds::ShowInterstitial() {
    const std::string unit = InterstitialAdUnitId();
    if (AdsSdk::IsInterstitialReady(unit)) {
        // A loaded ad ends a run of failed loads.
        interstitialBackoff_.Reset();
        AdStarted::Raise();
        AdsSdk::ShowInterstitial(unit, currentSourceId);
    } else {
        AdFinished::Raise(AdType::Interstitial, AdResult::NotReady, currentSourceId);
    }
}

void AppLovinAds::ShowRewarded() {
    const std::string unit = RewardedAdUnitId();
    if (AdsSdk::IsRewardedAdReady(unit)) {
        // The run of failures ends here because no callback for a successful load is registered; a
        // ready ad at show time is the first sign of one.
        rewardedBackoff_.Reset();
        AdStarted::Raise();
        AdsSdk::ShowRewardedAd(unit, currentSourceId);
    } else {
        AdFinished::Raise(AdType::Rewarded, AdResult::NotReady, currentSourceId);
    }
}

void AppLovinAds::OnAdRequested(const AdRequested& record) {
    // The simulated screens answer while simulated ads are on.
    if (GameSettings::Default().Get<FakeAdsSavable>().Value()) return;
    if (sdkConfigured_ && AdsSdk::IsInitialized()) {
        // Stored before ShowAd, because the hidden and reward handlers take the source from this
        // field and not from their arguments.
        currentSourceId = record.SourceId;
        ShowAd(record.AdType);
        return;
    }
    // A key without a finished initialization is reported as having no connection; without a key
    // there are no ads to offer, so the request is answered as if one had been watched.
    const AdResult result = sdkConfigured_ ? AdResult::NoConnection : AdResult::Watched;
    AdFinished::Raise(record.AdType, result, record.SourceId);
}

void AppLovinAds::OnPolicyAccepted(const PolicyAccepted&) { AllowUserRestricted(); }

void AppLovinAds::OnInitialized(const platform::AdsSdkConfiguration&) {
    InitializeInterstitials();
    InitializeRewarded();
}

void AppLovinAds::OnInterstitialFailed(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo) {
    // The third failure in a row, for example, sets a wait of 4 s. Each kind has its own backoff,
    // so failing interstitials do not delay rewarded ads.
    interstitialRetryIn_ = interstitialBackoff_.NextDelay();
    platform::Log::Info(fmt::format("[AppLovinAds] Interstitial {} failed to load ({} {}); next attempt in {} s",
                                    adUnitId, errorInfo.code, errorInfo.message, *interstitialRetryIn_));
}

void AppLovinAds::OnInterstitialHidden(const std::string&, const platform::AdInfo&) {
    AdFinished::Raise(AdType::Interstitial, AdResult::Watched, currentSourceId);
    LoadInterstitial();
}

void AppLovinAds::OnRewardedAdFailed(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo) {
    rewardedRetryIn_ = rewardedBackoff_.NextDelay();
    platform::Log::Info(fmt::format("[AppLovinAds] Rewarded ad {} failed to load ({} {}); next attempt in {} s",
                                    adUnitId, errorInfo.code, errorInfo.message, *rewardedRetryIn_));
}

void AppLovinAds::OnRewardedAdHidden(const std::string&, const platform::AdInfo&) {
    AdFinished::Raise(AdType::Rewarded, AdResult::Skipped, currentSourceId);
    LoadRewarded();
}

void AppLovinAds::OnRewardedAdReceivedReward(const std::string&, const platform::AdReward&, const platform::AdInfo&) {
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, currentSourceId);
    LoadRewarded();
}

std::string AppLovinAds::SdkKey() {
    const KeyManager* keys = KeyManager::Instance();
    return keys != nullptr ? keys->AppLovinSDK().Key() : std::string();
}

std::string AppLovinAds::InterstitialAdUnitId() {
    const KeyManager* keys = KeyManager::Instance();
    return keys != nullptr ? keys->AppLovinInterstitial().Key() : std::string();
}

std::string AppLovinAds::RewardedAdUnitId() {
    const KeyManager* keys = KeyManager::Instance();
    return keys != nullptr ? keys->AppLovinRewarded().Key() : std::string();
}

void AppLovinAds::RunRetry(std::optional<float>& wait, void (AppLovinAds::*load)()) {
    if (!wait) return;
    *wait -= platform::Time::unscaledDeltaTime();
    // The load method resets the very optional that `wait` refers to, so one expiry starts one
    // load and `wait` holds no value afterwards. A wait of 1 s with frames of 0.4 s goes to 0.6,
    // 0.2 and -0.2, and loads in the third frame.
    if (*wait <= 0.0f) (this->*load)();
}

}  // namespace sr

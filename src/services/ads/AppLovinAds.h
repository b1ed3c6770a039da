#pragma once

#include <optional>
#include <string>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AdsSdkData.h"
#include "services/ads/AdLoadBackoff.h"
#include "foundation/events/AdType.h"

namespace sr {

// The only component that talks to the ad-mediation SDK (platform::AdsSdk).
// It answers every AdRequested that the simulated path does not take with
// one answer path on the bus: AdFinished at once when no ad can be shown,
// or AdStarted, the ad, and the AdFinished records of the SDK's reports.
//
// Keys (KeyManager): AppLovinSDK switches the SDK on; AppLovinInterstitial
// and AppLovinRewarded name the ad units of the running platform, and are
// empty off the phones. The build has no editor of its own, so only an
// empty SDK key keeps the SDK untouched. The SDK as the game sees it:
//   not configured (no SDK key): every request is answered Watched at once,
//     without AdStarted, so rewards stay reachable in development;
//   initialising: requests are answered NoConnection at once;
//   initialised: requests go to the SDK: a type without an ad unit here is
//     answered Watched, one whose ad is not loaded NotReady, a loaded one is
//     shown with the request's source id as placement.
// Each ad type keeps one load in flight or one ad loaded. A failed load is
// asked again after a wait (AdLoadBackoff: 1 s, doubling up to 64 s); the
// run of failures ends when an ad of that type is found loaded, which
// comes before any further load, so the next failure waits 1 s again. The
// waits run in unscaled time, since ads are offered on screens that pause
// the game.
//
// The SDK's reports reach the component when it drains the SDK's queue, at
// the start of its Update, once per frame on the main thread. A scene
// reload creates a new AppLovinAds, which asks the SDK to initialise again
// (an initialised SDK reports at once) and takes over the callbacks; the
// old one's waits end with it, and reports still queued for it are dropped.
//
// Scene building: one object "AppLovinAds" with this component, no fields
// to set (see InstallAds).
class AppLovinAds final : public platform::Component {
public:
    // The source id of the request being served: set when a request is
    // handed to the SDK, never cleared, and carried by every AdFinished that
    // the SDK's reports raise.
    std::string currentSourceId;

    // Initialize(), then subscribes to AdRequested and PolicyAccepted.
    void Awake() override;
    // Delivers the SDK's reports, then runs the waits of failed loads.
    void Update() override;

    // Without an SDK key: nothing, for the rest of this component's life.
    // Otherwise registers OnInitialized, sets the SDK key, gives consent
    // when the policy is already accepted, and asks the SDK to initialise.
    void Initialize();
    // With an SDK key: has-user-consent true, age-restricted false, do-not-sell false.
    void AllowUserRestricted();
    // Registers the interstitial callbacks, then loads one.
    void InitializeInterstitials();
    // Registers the rewarded callbacks, then loads one.
    void InitializeRewarded();
    // Asks the SDK to load an ad for the unit of this platform; nothing
    // without one. Cancels a wait for a retry.
    void LoadInterstitial();
    void LoadRewarded();
    // Shows an ad of `type`; answered Watched at once when this platform has
    // no unit for it.
    void ShowAd(AdType type);
    // AdStarted and the ad when one is loaded, else AdFinished NotReady.
    void ShowInterstitial();
    void ShowRewarded();

    void OnAdRequested(const AdRequested& record);
    void OnPolicyAccepted(const PolicyAccepted& record);

    // --- the SDK's reports ---
    void OnInitialized(const platform::AdsSdkConfiguration& configuration);
    void OnInterstitialFailed(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
    void OnInterstitialHidden(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdFailed(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
    void OnRewardedAdHidden(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdReceivedReward(const std::string& adUnitId, const platform::AdReward& reward,
                                    const platform::AdInfo& adInfo);

    // Whether this run uses the SDK (an SDK key is configured). Valid after Awake.
    bool sdkConfigured() const { return sdkConfigured_; }
    // Seconds left before a failed interstitial (rewarded) load is asked
    // again; none when no retry waits.
    std::optional<float> interstitialRetryIn() const { return interstitialRetryIn_; }
    std::optional<float> rewardedRetryIn() const { return rewardedRetryIn_; }

private:
    // The keys as KeyManager holds them; empty without the asset.
    static std::string SdkKey();
    static std::string InterstitialAdUnitId();
    static std::string RewardedAdUnitId();
    // Counts `wait` down by this frame's unscaled time; runs `load` when it is over.
    void RunRetry(std::optional<float>& wait, void (AppLovinAds::*load)());

    bool sdkConfigured_ = false;
    AdLoadBackoff interstitialBackoff_;
    AdLoadBackoff rewardedBackoff_;
    std::optional<float> interstitialRetryIn_;
    std::optional<float> rewardedRetryIn_;
    Subscriptions subscriptions_;
};

}  // namespace sr

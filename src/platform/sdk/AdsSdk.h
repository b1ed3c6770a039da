#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/AdsSdkBackend.h"
#include "platform/sdk/AdsSdkData.h"

namespace platform {

// The ad-mediation SDK as the game sees it: interstitial and rewarded ads
// by ad-unit id, consent flags and a diagnostics screen, and nothing else.
//
// Calls. Every operation below except the callback registrations is
// announced as a platform call under its own name, with its arguments
// ("SetSdkKey" {"sdkKey"}, "SetHasUserConsent" {"hasUserConsent"},
// "SetIsAgeRestrictedUser" {"isAgeRestrictedUser"}, "SetDoNotSell"
// {"doNotSell"}, "InitializeSdk" {}, "IsInitialized" {}, "LoadInterstitial",
// "IsInterstitialReady", "LoadRewardedAd", "IsRewardedAdReady" {"adUnitId"},
// "ShowInterstitial", "ShowRewardedAd" {"adUnitId", "placement"},
// "ShowMediationDebugger" {}), then carried out by the installed back end.
// Registrations only say where reports go, so they are not announced.
//
// Callbacks. Networks report from their own threads. Back ends post each
// report to a queue (Post, any thread); the game drains it once per frame on
// the main thread (DeliverCallbacks), and only then are the registered
// callbacks called. Each kind has one callback: registering replaces the
// previous one, and an empty function clears it; a report of a kind
// without a callback is dropped when it is delivered. Which callback gets
// a report is decided at delivery, not at posting.
//
// Loads and shows need a non-empty ad-unit id (asserted; in a release build
// the call is traced, warned about and dropped).
//
// Without an installed back end NoAdsSdk stands in: a platform with no ad
// network. Everything but Post and PendingCallbacks: main thread only.
class AdsSdk {
public:
    using InitializedCallback = std::function<void(const AdsSdkConfiguration& configuration)>;
    using LoadFailedCallback = std::function<void(const std::string& adUnitId, const AdErrorInfo& errorInfo)>;
    using HiddenCallback = std::function<void(const std::string& adUnitId, const AdInfo& adInfo)>;
    using ReceivedRewardCallback =
        std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo)>;

    AdsSdk() = delete;

    // --- start-up ---
    // Registers the "initialised" callback.
    static void SetSdkInitializedCallback(InitializedCallback callback);
    // Before InitializeSdk.
    static void SetSdkKey(std::string_view sdkKey);
    // Consent flags: before or after InitializeSdk.
    static void SetHasUserConsent(bool hasUserConsent);
    static void SetIsAgeRestrictedUser(bool isAgeRestrictedUser);
    static void SetDoNotSell(bool doNotSell);
    // Starts initialisation; completion arrives through the "initialised" callback.
    static void InitializeSdk();
    // True once initialisation has completed (possibly before its callback is delivered).
    static bool IsInitialized();

    // --- interstitials ---
    static void SetInterstitialLoadFailedCallback(LoadFailedCallback callback);
    static void SetInterstitialHiddenCallback(HiddenCallback callback);
    // Asynchronous: a failure arrives through the load-failed callback, a success shows in IsInterstitialReady.
    static void LoadInterstitial(std::string_view adUnitId);
    static bool IsInterstitialReady(std::string_view adUnitId);
    // Shows the loaded ad; closing it arrives through the hidden callback.
    static void ShowInterstitial(std::string_view adUnitId, std::string_view placement);

    // --- rewarded ads ---
    static void SetRewardedAdLoadFailedCallback(LoadFailedCallback callback);
    static void SetRewardedAdHiddenCallback(HiddenCallback callback);
    static void SetRewardedAdReceivedRewardCallback(ReceivedRewardCallback callback);
    static void LoadRewardedAd(std::string_view adUnitId);
    static bool IsRewardedAdReady(std::string_view adUnitId);
    // Shows the loaded ad; the reward and the closing arrive through their
    // callbacks, in the order the network reports them.
    static void ShowRewardedAd(std::string_view adUnitId, std::string_view placement);

    // Opens the SDK's diagnostics screen.
    static void ShowMediationDebugger();

    // --- delivery ---
    // Queues a back end's report for the main thread. Any thread.
    static void Post(AdsSdkCallback callback);
    // Calls the registered callbacks for the reports queued before this
    // call, in posting order; reports posted meanwhile (a callback that
    // loads again, say) wait for the next call. If a callback throws, the
    // reports not yet delivered go back to the front of the queue and the
    // exception reaches the caller. Returns the number delivered. Main thread.
    static std::size_t DeliverCallbacks();
    // Reports waiting for delivery. Any thread.
    static std::size_t PendingCallbacks();

    // --- back end ---
    // Installs the SDK; null brings back a fresh NoAdsSdk.
    static void SetBackend(std::shared_ptr<AdsSdkBackend> backend);
    // The installed back end (never null).
    static AdsSdkBackend& backend();
    // Start-up state (tests): a fresh NoAdsSdk, no callbacks, an empty queue.
    static void Reset();
};

}  // namespace platform

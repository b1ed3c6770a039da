#pragma once

#include "platform/core/Handle.h"

namespace platform {
class Scene;
}

namespace sr {

class AppLovinAds;
class InterstitialAdPlacement;

// The ad objects that have no screen of their own.
struct InstalledAds {
    platform::Handle<AppLovinAds> appLovinAds;
    platform::Handle<InterstitialAdPlacement> interstitialAdPlacement;
};

// Adds to `scene` the object "AppLovinAds" (AppLovinAds) and the object
// "InterstitialAdPlacement" (InterstitialAdPlacement with its designed
// intervals), both active, so they subscribe at once. Call while building
// the scene, once per load. The SDK back end is the composition root's
// choice, made before the first scene load with platform::AdsSdk::SetBackend
// (none: NoAdsSdk; a developer build on a phone platform may install
// SimulatedAdsSdk with SimulatedAdsSdk::Automatic()).
//
// The ad elements on screens belong with those screens, built by the
// composition root with these fields (each class's header says more):
//   AdsMessages (a Panel): content; notReadyMessage and noConnectionMessage,
//     labels with the keys "AdNotReady" / "AdNoConnection" and a LocalizeText.
//   GainCurrencyButton on an object "GainCurrencyButton" with a Button:
//     currencyGain (IntVariable), currencyGainLabel (template or key
//     "GainCurrencyFormat").
//   FakeAdsToggle on an object "FakeAdsToggle" with a Toggle (developer panel).
//   FakeAdPanel (a Panel, content built active): interstitialAd, rewardedAd
//     (groups in the content), each holding FakeAdButtons with their adType
//     and adResult (labels e.g. "FakeAdWatched", "FakeAdSkipped",
//     "FakeAdNotReady", "FakeAdNoConnection"; titles "FakeAdInterstitial",
//     "FakeAdRewarded").
//   AppLovinDebugButton on an object "AppLovinDebugButton" (developer
//     panel; label key "AdsDebugger"; the toggle's label key is "FakeAds").
InstalledAds InstallAds(platform::Scene& scene);

}  // namespace sr

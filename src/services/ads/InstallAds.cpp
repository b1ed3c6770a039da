/*
 * Builds the two ad objects that need no screen and returns handles to their components. Nothing
 * here looks for an existing pair, so a second call on a scene would build both again.
 */
#include "services/ads/InstallAds.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/ads/AppLovinAds.h"
#include "services/ads/InterstitialAdPlacement.h"

namespace sr {

InstalledAds InstallAds(platform::Scene& scene) {
    InstalledAds installed;
    installed.appLovinAds = platform::Handle<AppLovinAds>(&scene.CreateObject("AppLovinAds").AddComponent<AppLovinAds>());
    installed.interstitialAdPlacement = platform::Handle<InterstitialAdPlacement>(
        &scene.CreateObject("InterstitialAdPlacement").AddComponent<InterstitialAdPlacement>());
    return installed;
}

}  // namespace sr

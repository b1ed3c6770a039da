/*
 * Plays the part of an ad from the bus alone: a request picks one of two screens and opens the
 * panel, a finished ad closes it. The setting is read at each request, so switching it takes
 * effect from the next one.
 */
#include "services/ads/FakeAdPanel.h"

#include <string>

#include "foundation/persistence/FakeAdsSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {
namespace {
// A handle that yields no group is skipped.
void SetShown(const platform::Handle<platform::CanvasGroup>& screen, bool shown) {
    if (platform::CanvasGroup* group = screen.Get()) group->gameObject().SetActive(shown);
}
}  // namespace

void FakeAdPanel::Awake() {
    if (!interstitialAd || !rewardedAd) {
        platform::Log::Warning("[FakeAdPanel] " + std::string(GetName()) +
                               ": a simulated screen is not set; its requests show an empty panel");
    }
    subscriptions_.Add<&FakeAdPanel::OnAdRequested>(this);
    subscriptions_.Add<&FakeAdPanel::OnAdFinished>(this);
}

void FakeAdPanel::OnAdRequested(const AdRequested& record) {
    if (!GameSettings::Default().Get<FakeAdsSavable>().Value()) return;
    AdStarted::Raise();
    SetShown(interstitialAd, record.AdType == AdType::Interstitial);
    SetShown(rewardedAd, record.AdType == AdType::Rewarded);
    Show(true);
}

// Not tied to the setting, so a panel opened before simulated ads were switched off still closes.
void FakeAdPanel::OnAdFinished(const AdFinished&) { Hide(true); }

}  // namespace sr

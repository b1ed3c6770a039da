#pragma once

#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"

namespace sr {

// The simulated ad screen: while simulated ads are on (FakeAdsSavable), a
// request shows it, with the interstitial or the rewarded screen, and the
// tester answers it with one of its FakeAdButtons; any AdFinished hides it.
// AdStarted is raised here, as the network's path raises it for a real ad.
//
// Scene building: set content, interstitialAd and rewardedAd (groups inside
// the content) before activation; build the content active (the panel hides
// it when it starts), so that the FakeAdButtons inside it are created, and
// listening, before the first request. Draw it above every other screen.
class FakeAdPanel final : public platform::Cloneable<FakeAdPanel, Panel> {
public:
    platform::Handle<platform::CanvasGroup> interstitialAd;
    platform::Handle<platform::CanvasGroup> rewardedAd;

    // Subscribes to AdRequested and AdFinished.
    void Awake() override;

    // With simulated ads on: AdStarted, the screen of the request's type
    // active and the other inactive, Show(true).
    void OnAdRequested(const AdRequested& record);
    // Hide(true).
    void OnAdFinished(const AdFinished& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr

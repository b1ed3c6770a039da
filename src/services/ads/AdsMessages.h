#pragma once

#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace sr {

// Tells the player why a rewarded ad could not be shown: the message pops
// in when a rewarded request is answered NoConnection or NotReady and fades
// out again by itself, without any input. Interstitial failures stay silent.
//
// Scene building: set content and the two labels (children of the
// content) before activation. The labels' authored texts are the
// localization keys "AdNotReady" and "AdNoConnection", each label with a
// LocalizeText beside it. The panel should be drawn above every screen that
// offers a rewarded ad.
class AdsMessages final : public platform::Cloneable<AdsMessages, Panel> {
public:
    platform::Handle<platform::Text> notReadyMessage;
    platform::Handle<platform::Text> noConnectionMessage;

    // Subscribes to AdFinished.
    void Awake() override;

    // The base's end step, then Hide(true) at once.
    void OnShow() override;

    // For a rewarded NoConnection or NotReady: activates that message,
    // deactivates the other, and shows the panel with animation.
    void OnAdFinished(const AdFinished& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr

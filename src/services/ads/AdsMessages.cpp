/*
 * Shows one of two labels when a rewarded ad could not be played, then closes without input:
 * OnAdFinished picks the label and calls Show, and OnShow, the end step of showing, starts Hide.
 */
#include "services/ads/AdsMessages.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {
namespace {
void SetShown(const platform::Handle<platform::Text>& label, bool shown) {
    if (platform::Text* text = label.Get()) text->gameObject().SetActive(shown);
}
}  // namespace

void AdsMessages::Awake() {
    if (!notReadyMessage || !noConnectionMessage) {
        platform::Log::Warning("[AdsMessages] " + std::string(GetName()) +
                               ": a message label is not set; that failure shows an empty panel");
    }
    subscriptions_.Add<&AdsMessages::OnAdFinished>(this);
}

void AdsMessages::OnShow() {
    Panel::OnShow();
    Hide(true);
}

void AdsMessages::OnAdFinished(const AdFinished& record) {
    if (record.AdType != AdType::Rewarded) return;
    if (record.AdResult == AdResult::NoConnection) {
        SetShown(noConnectionMessage, true);
        // The other label is switched off as well, because it may still be on from an earlier
        // failure.
        SetShown(notReadyMessage, false);
    } else if (record.AdResult == AdResult::NotReady) {
        SetShown(notReadyMessage, true);
        SetShown(noConnectionMessage, false);
    } else {
        // Any other result leaves the panel and its labels as they are.
        return;
    }
    Show(true);
}

}  // namespace sr

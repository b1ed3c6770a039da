#include "meta/collection/CollectibleUnlockedToast.h"

namespace sr {

void CollectibleUnlockedToast::Awake() { subscriptions_.Add<&CollectibleUnlockedToast::OnCollectibleUnlocked>(this); }

void CollectibleUnlockedToast::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    // The wait of the earlier notice must not run out during the new one's
    // show animation: it would hide the toast that was just brought back.
    StopHiding();
    Show(true);
}

void CollectibleUnlockedToast::OnShow() {
    Panel::OnShow();
    StopHiding();
    hideRoutine_ = StartRoutine(HideLater(), "CollectibleUnlockedToast.HideLater");
}

void CollectibleUnlockedToast::StopHiding() {
    if (hideRoutine_.Valid()) StopRoutine(hideRoutine_);
    hideRoutine_ = {};
}

platform::Routine CollectibleUnlockedToast::HideLater() {
    co_await platform::WaitForSeconds(showDuration);
    hideRoutine_ = {};
    Hide(true);
}

}  // namespace sr

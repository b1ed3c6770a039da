#include "meta/collection/CollectibleUnlockedToast.h"

namespace sr {

void CollectibleUnlockedToast::Awake() { subscriptions_.Add<&CollectibleUnlockedToast::OnCollectibleUnlocked>(this); }

void CollectibleUnlockedToast::OnCollectibleUnlocked(const CollectibleUnlocked&) { Show(true); }

void CollectibleUnlockedToast::OnShow() {
    Panel::OnShow();
    if (hideRoutine_.Valid()) StopRoutine(hideRoutine_);
    hideRoutine_ = StartRoutine(HideLater(), "CollectibleUnlockedToast.HideLater");
}

platform::Routine CollectibleUnlockedToast::HideLater() {
    co_await platform::WaitForSeconds(showDuration);
    hideRoutine_ = {};
    Hide(true);
}

}  // namespace sr

#pragma once

#include "foundation/events/NamedEnum.h"

namespace sr {

// The feedback moments of the game; each maps to sounds and a haptic kind
// through the feedback placement asset.
SR_ENUM(FeedbackEventType, UiButtonClicked, RewardClaim, ItemCollected, UpgradePurchased, UpgradeFailed, ItemReturned,
        BoosterCollected, ShopCleared, LowEnergy, NoEnergy, ItemSold, FullCapacity, Confetti);

}  // namespace sr

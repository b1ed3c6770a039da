#pragma once

#include <functional>

#include "meta/counters/Counter.h"
#include "meta/panels/RewardSubpanel.h"
#include "platform/core/Handle.h"
#include "platform/tween/Sequence.h"
#include "presentation/uianimation/UIAnimation.h"

namespace sr {

// The reward that is always there: a fixed amount of currency. The counter
// rolls to the amount when the subpanel opens; a claim credits it at once
// and plays the currency effect, and the claim is over
// rewardAnimationDuration later.
//
// Scene building, before activation: content (Panel), currencyCounter (a
// Counter with its Text inside content), currencyAnimation (e.g. coins
// flying to the currency display). Missing pieces are reported on creation
// and skipped.
class CurrencyRewardSubpanel : public platform::Cloneable<CurrencyRewardSubpanel, RewardSubpanel> {
public:
    CurrencyRewardSubpanel() = default;
    // A copy shares no animation with its original.
    CurrencyRewardSubpanel(const CurrencyRewardSubpanel& other);

    // The currency a claim credits.
    int currencyRewardCount = 1000;
    platform::Handle<Counter> currencyCounter;
    platform::Handle<UIAnimation> currencyAnimation;
    // Seconds from the start of the effect to the end of the claim.
    float rewardAnimationDuration = 2.0f;
    platform::Sequence animationSequence;

    // Reports missing pieces.
    void Awake() override;
    // Stops the claim where it is.
    void OnDestroy() override;

    // Always true.
    bool IsEligible() override { return true; }
    // The counter rolls to currencyRewardCount.
    void Initialize() override;
    // CurrencySavable += currencyRewardCount; the effect plays; `onComplete`
    // rewardAnimationDuration later.
    void Claim(std::function<void()> onComplete) override;
};

}  // namespace sr

/*
 * Gives a fixed amount of currency: Initialize sets the counter to it, and Claim adds it to the
 * saved balance, then runs a sequence of effect, wait and callback. That sequence is kept in
 * animationSequence so that a new claim or OnDestroy can kill it.
 */
#include "meta/panels/CurrencyRewardSubpanel.h"

#include <string>
#include <utility>

#include "foundation/core/SaturatingMath.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "platform/log/Log.h"

namespace sr {

CurrencyRewardSubpanel::CurrencyRewardSubpanel(const CurrencyRewardSubpanel& other)
    : platform::Cloneable<CurrencyRewardSubpanel, RewardSubpanel>(other),
      currencyRewardCount(other.currencyRewardCount),
      currencyCounter(other.currencyCounter),
      currencyAnimation(other.currencyAnimation),
      rewardAnimationDuration(other.rewardAnimationDuration) {}

void CurrencyRewardSubpanel::Awake() {
    const std::string prefix = "[CurrencyRewardSubpanel] " + std::string(GetName()) + ": ";
    if (!currencyCounter) platform::Log::Warning(prefix + "currencyCounter is not set");
    if (!currencyAnimation) platform::Log::Warning(prefix + "currencyAnimation is not set");
}

void CurrencyRewardSubpanel::OnDestroy() {
    animationSequence.Kill();
    RewardSubpanel::OnDestroy();
}

void CurrencyRewardSubpanel::Initialize() {
    if (Counter* counter = currencyCounter.Get()) counter->Set(currencyRewardCount);
}

void CurrencyRewardSubpanel::Claim(std::function<void()> onComplete) {
    CurrencySavable& currency = GameState::Default().Get<CurrencySavable>();
    // Credited before the sequence starts, so a claim cut short by OnDestroy has still paid.
    currency.SetValue(AddSaturated(currency.Value(), currencyRewardCount));
    animationSequence.Kill();
    platform::Sequence sequence = platform::Sequence::Create(Ref());
    // The callback captures a copy of the handle and resolves it when it runs, so an effect
    // destroyed by then is skipped.
    const platform::Handle<UIAnimation> animation = currencyAnimation;
    sequence.AppendCallback([animation] {
        if (UIAnimation* effect = animation.Get()) effect->Play();
    });
    sequence.AppendInterval(rewardAnimationDuration);
    sequence.AppendCallback(std::move(onComplete));
    animationSequence = sequence;
}

}  // namespace sr

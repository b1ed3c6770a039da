/*
 * Drives the combo badge from two records: a multiplier change shows or hides the badge's own
 * object and passes the number to the counter, and a level start hides it and resets the number.
 */
#include "meta/counters/ComboMultiplierCounter.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void ComboMultiplierCounter::Awake() {
    counter = gameObject().GetComponentInChildren<Counter>(true);
    if (!counter) platform::Log::Warning("[ComboMultiplierCounter] " + std::string(GetName()) + ": no counter below the badge");
    subscriptions_.Add<&ComboMultiplierCounter::OnComboMultiplierChanged>(this);
    subscriptions_.Add<&ComboMultiplierCounter::OnLevelStarted>(this);
}

void ComboMultiplierCounter::OnComboMultiplierChanged(const ComboMultiplierChanged& record) {
    // Activity is switched before Set, since Counter::Set rolls only on an active counter: going
    // from 1 to 2 shows the badge first, then rolls.
    gameObject().SetActive(record.ComboMultiplier > 1);
    if (Counter* shown = counter.Get()) shown->Set(record.ComboMultiplier);
}

void ComboMultiplierCounter::OnLevelStarted(const LevelStarted&) {
    gameObject().SetActive(false);
    if (Counter* shown = counter.Get()) shown->Set(0);
}

}  // namespace sr

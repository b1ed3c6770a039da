/*
 * Ties a Counter to the saved currency balance: the balance is shown at once on creation, and
 * later changes roll to it.
 */
#include "meta/counters/CurrencyCounter.h"

#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"

namespace sr {

void CurrencyCounter::Awake() {
    Counter::Awake();
    Initialize(GameState::Default().Get<CurrencySavable>().Value());
    subscriptions_.Add<&CurrencyCounter::OnSavableChanged>(this);
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& record) {
    // The cast gives null for any other savable, which is how unrelated changes are filtered out.
    auto* currency = dynamic_cast<CurrencySavable*>(record.Savable.get());
    if (currency == nullptr) return;
    Set(currency->Value());
}

}  // namespace sr

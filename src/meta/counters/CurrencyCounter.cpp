#include "meta/counters/CurrencyCounter.h"

#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"

namespace sr {

void CurrencyCounter::Awake() {
    Counter::Awake();
    Initialize(GameState::Default().Get<CurrencySavable>().Value());
    AddListener<&CurrencyCounter::OnSavableChanged>(this);
}

void CurrencyCounter::OnDestroy() {
    RemoveListener<&CurrencyCounter::OnSavableChanged>(this);
    Counter::OnDestroy();
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& record) {
    auto* currency = dynamic_cast<CurrencySavable*>(record.Savable.get());
    if (currency == nullptr) return;
    Set(currency->Value());
}

}  // namespace sr

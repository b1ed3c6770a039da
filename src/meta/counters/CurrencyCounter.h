#pragma once

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/counters/Counter.h"

namespace sr {

// The player's dollars: shown at once on creation, rolled on every change
// of the currency savable.
class CurrencyCounter : public platform::Cloneable<CurrencyCounter, Counter> {
public:
    // Finds the label, shows the balance, then listens to savable changes.
    void Awake() override;

    // Rolls to the new balance; changes of other savables are ignored.
    void OnSavableChanged(const SavableChanged& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr

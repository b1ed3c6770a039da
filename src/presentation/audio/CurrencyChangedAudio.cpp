/*
 * Filters SavableChanged records down to currency changes and plays a random clip for those.
 */
#include "presentation/audio/CurrencyChangedAudio.h"

#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/CurrencySavable.h"

namespace sr {

void CurrencyChangedAudio::Awake() {
    Audio::Awake();
    subscriptions_.Add<&CurrencyChangedAudio::OnCurrencyChanged>(this);
}

void CurrencyChangedAudio::OnCurrencyChanged(const SavableChanged& record) {
    // The cast also gives null for an empty Savable pointer.
    if (dynamic_cast<const CurrencySavable*>(record.Savable.get()) == nullptr) return;
    Play(-1);
}

}  // namespace sr

/*
 * Announces a savable's change; weak_from_this().lock() yields null rather than throwing when
 * unowned.
 */
#include "foundation/persistence/Savable.h"

#include "foundation/events/FoundationRecords.h"

namespace sr {

void Savable::RaiseSavableChanged() { SavableChanged::Raise(weak_from_this().lock()); }

}  // namespace sr

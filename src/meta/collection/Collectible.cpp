/*
 * Answers whether an item is unlocked and records new unlocks in the saved progress, keyed by the
 * item's name.
 */
#include "meta/collection/Collectible.h"

#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LastUnlockedCollectibleSavable.h"
#include "platform/core/Handle.h"

namespace sr {

bool Collectible::IsUnlocked() const {
    // Decided before the progress set is read, so these items need no saved entry.
    if (type == CollectibleType::None) return true;
    return GameState::Default().Get<CollectionSavable>().IsUnlocked(UniqueId());
}

void Collectible::Unlock() { Unlock(true); }

void Collectible::Unlock(bool isEvent) {
    const std::string id = UniqueId();
    // Fetched at each use: a prefs reload replaces the savables.
    GameState::Default().Get<CollectionSavable>().Unlock(id);
    GameState::Default().Get<LastUnlockedCollectibleSavable>().SetValue(id);
    // Raised last, so listeners already find the item unlocked and stored as the latest.
    if (isEvent) CollectibleUnlocked::Raise(platform::Handle<Collectible>(this));
}

}  // namespace sr

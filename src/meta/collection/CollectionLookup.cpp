/*
 * Gives the collection screens one way to reach the collection and to filter its items; the null
 * that FindCollection() may return can go straight into CollectiblesOfType(), which turns it into
 * an empty list.
 */
#include "meta/collection/CollectionLookup.h"

#include <stdexcept>
#include <string>

#include "meta/collection/Collectible.h"
#include "meta/collection/Collection.h"
#include "platform/log/Log.h"

namespace sr {

const Collection<void>* FindCollection(std::string_view who) {
    try {
        return Collection<>::Instance();
    } catch (const std::logic_error&) {
        platform::Log::Warning(std::string(who) + " The resources hold more than one collection");
        return nullptr;
    }
}

std::vector<platform::Handle<Collectible>> CollectiblesOfType(const Collection<void>* collection,
                                                              CollectibleType type, bool lockedOnly) {
    std::vector<platform::Handle<Collectible>> found;
    if (collection == nullptr) return found;
    for (const platform::Handle<Collectible>& entry : collection->Collectibles()) {
        const Collectible* collectible = entry.Get();
        // Handles that resolve to nothing are dropped here, so callers get only entries that
        // pointed to an item at the time of the call.
        if (collectible == nullptr || collectible->Type() != type) continue;
        if (lockedOnly && collectible->IsUnlocked()) continue;
        found.push_back(entry);
    }
    return found;
}

}  // namespace sr

#pragma once

#include <string_view>
#include <vector>

#include "foundation/events/CollectibleType.h"
#include "platform/core/Handle.h"

namespace sr {

template <class T>
class Collection;
class Collectible;

// The game's one collection for the collection screens: null when the
// resources hold none, or more than one (then `who`, a bracketed component
// prefix such as "[CollectionSection]", warns).
const Collection<void>* FindCollection(std::string_view who);

// The collectibles of `collection` (none: an empty list) whose kind is
// `type`, in collection order; with `lockedOnly`, only those not unlocked.
std::vector<platform::Handle<Collectible>> CollectiblesOfType(const Collection<void>* collection,
                                                              CollectibleType type, bool lockedOnly);

}  // namespace sr

#pragma once

#include "meta/collection/Collection.h"
#include "meta/collection/Wearable.h"

namespace sr {

// The game's collection of collectibles (type name "ItemCollection", in
// resources/Collection/): templates that carry their Collectible and a
// Wearable saying where the item is worn, with a mesh renderer so that a copy
// is drawn.
class ItemCollection final : public Collection<Wearable> {
public:
    // The resources folder that holds the game's collection.
    static constexpr std::string_view ResourcesFolder = "Collection";

    ItemCollection() = default;
    ~ItemCollection() override;
};

}  // namespace sr

#pragma once

#include "meta/collection/Collection.h"

namespace sr {

// The game's collection of collectibles (type name "ItemCollection", in
// resources/Collection/): templates that carry only their Collectible.
class ItemCollection final : public Collection<Collectible> {
public:
    // The resources folder that holds the game's collection.
    static constexpr std::string_view ResourcesFolder = "Collection";

    ItemCollection() = default;
    ~ItemCollection() override;
};

}  // namespace sr

#pragma once

#include <string>

#include "meta/collection/CollectibleType.h"
#include "platform/scene/Component.h"

namespace sr {

// A cosmetic item the player unlocks, placed on a template object. Its
// identity is the template's name: copies share it.
class Collectible : public platform::Cloneable<Collectible> {
public:
    // The suffix the engine appends to the names of instantiated copies.
    static constexpr std::string_view InstanceTag = "(Clone)";

    sr::CollectibleType type = sr::CollectibleType::None;

    sr::CollectibleType Type() const { return type; }

    // The object's name with every "(Clone)" removed.
    std::string UniqueId() const { return UniqueIdOf(GetName()); }

    // The identifier of an object name: the name with every "(Clone)" removed.
    static std::string UniqueIdOf(std::string_view objectName);
};

}  // namespace sr

/*
 * Derives a collectible's identifier from an object name and its kind from an engine object.
 */
#include "foundation/events/CollectibleIdentity.h"

#include "platform/core/Object.h"

namespace sr {

std::string CollectibleIdentity::UniqueIdOf(std::string_view objectName) {
    std::string id(objectName);
    // Searches from the start after each erase, so "Coin(Clone)(Clone)" becomes "Coin".
    for (auto at = id.find(InstanceTag); at != std::string::npos; at = id.find(InstanceTag)) {
        id.erase(at, InstanceTag.size());
    }
    return id;
}

sr::CollectibleType CollectibleIdentity::TypeOf(const platform::Object* object) {
    // The cast gives null for a null object too.
    const auto* collectible = dynamic_cast<const CollectibleIdentity*>(object);
    return collectible != nullptr ? collectible->Type() : sr::CollectibleType::None;
}

}  // namespace sr

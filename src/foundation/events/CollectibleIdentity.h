#pragma once

#include <string>
#include <string_view>

#include "foundation/events/CollectibleType.h"

namespace platform {
class Object;
}

namespace sr {

// What a record carrying a collectible reads off it: its kind and its
// identifier. The collectible component implements it, so the records need
// not know the collection layer that defines the component.
class CollectibleIdentity {
public:
    // The suffix the engine appends to the names of instantiated copies.
    static constexpr std::string_view InstanceTag = "(Clone)";

    // The item's kind.
    virtual sr::CollectibleType Type() const = 0;

    // The identifier of an object name: the name with every "(Clone)" removed.
    static std::string UniqueIdOf(std::string_view objectName);

    // The kind of the collectible `object` is; None when it is null (gone)
    // or not a collectible.
    static sr::CollectibleType TypeOf(const platform::Object* object);

protected:
    CollectibleIdentity() = default;
    CollectibleIdentity(const CollectibleIdentity&) = default;
    CollectibleIdentity& operator=(const CollectibleIdentity&) = default;
    ~CollectibleIdentity() = default;
};

}  // namespace sr

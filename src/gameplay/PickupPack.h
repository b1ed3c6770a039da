#pragma once

#include "foundation/core/IPooledObject.h"
#include "foundation/events/PickupType.h"
#include "platform/scene/Component.h"

namespace sr {

// One pack of the cart's load, a pooled copy of its kind's template. Pooled
// and inactive -> in the load (isBackContain) -> on its way to the checkout
// -> inactive after its sale, until the pool hands it out again.
class PickupPack final : public platform::Cloneable<PickupPack>, public IPooledObject {
public:
    // Set on the template; the cart overwrites it with the kind it asked for.
    PickupType type = PickupType::SmallShelfItemPack;
    // Selling value in dollars, set on the template.
    int value = 0;
    // True while the pack is part of the cart's load.
    bool isBackContain = false;

    PickupPack() = default;
    PickupPack(PickupType type, int value) : type(type), value(value) {}

    // Nothing to reset: the cart sets every field it relies on.
    void OnPooled() override {}

    // Hides the pack after its sale; the pool reuses the object later.
    void Destroy();
};

}  // namespace sr

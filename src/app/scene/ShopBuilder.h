#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sr::app {

// The home screen's upgrade shop: three cards along the bottom (BuyEnergy,
// BuyCapacity, BuySpeed), each with its name, level, icon, a line on what
// it does and its price by a coin, and the feedback a tap gets (a pop after
// a purchase, a shake and the reason when it cannot be paid).
class ShopBuilder {
public:
    // Under `parent` (the safe area). Build it before the player, the cart
    // and the energy bar: on the very first start the shop raises the upgrade
    // levels they read on creation.
    static void Build(platform::Scene& scene, platform::Transform& parent);
};

}  // namespace sr::app

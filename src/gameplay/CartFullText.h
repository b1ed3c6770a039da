#pragma once

#include "platform/scene/Component.h"

namespace sr {

// Keeps the cart-full label at one fixed orientation in the world, (45, 0, 0)
// degrees, whatever the cart's heading; set every frame.
class CartFullText final : public platform::Cloneable<CartFullText> {
public:
    void Update() override;
};

}  // namespace sr

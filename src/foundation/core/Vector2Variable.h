#pragma once

#include <glm/vec2.hpp>

#include "foundation/core/DesignVariable.h"

namespace sr {

// A design asset holding one 2D vector (type name "Vector2Variable" in asset files).
class Vector2Variable final : public DesignVariable<glm::vec2> {
public:
    Vector2Variable() = default;
    ~Vector2Variable() override;
};

}  // namespace sr

#pragma once

#include <glm/vec3.hpp>

#include "foundation/core/DesignVariable.h"

namespace sr {

// A design asset holding one 3D vector (type name "Vector3Variable" in asset files).
class Vector3Variable final : public DesignVariable<glm::vec3> {
public:
    Vector3Variable() = default;
    ~Vector3Variable() override;
};

}  // namespace sr

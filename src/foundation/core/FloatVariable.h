#pragma once

#include "foundation/core/DesignVariable.h"

namespace sr {

// A design asset holding one float (type name "FloatVariable" in asset files).
class FloatVariable final : public DesignVariable<float> {
public:
    FloatVariable() = default;
    ~FloatVariable() override;
};

}  // namespace sr

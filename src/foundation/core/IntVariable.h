#pragma once

#include "foundation/core/DesignVariable.h"

namespace sr {

// A design asset holding one int (type name "IntVariable" in asset files).
class IntVariable final : public DesignVariable<int> {
public:
    IntVariable() = default;
    ~IntVariable() override;
};

}  // namespace sr

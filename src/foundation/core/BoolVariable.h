#pragma once

#include "foundation/core/DesignVariable.h"

namespace sr {

// A design asset holding one bool (type name "BoolVariable" in asset files).
class BoolVariable final : public DesignVariable<bool> {
public:
    BoolVariable() = default;
    ~BoolVariable() override;
};

}  // namespace sr

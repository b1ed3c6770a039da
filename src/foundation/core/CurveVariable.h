#pragma once

#include "platform/core/Curve.h"

#include "foundation/core/DesignVariable.h"

namespace sr {

// A design asset holding one curve (float of float) (type name "CurveVariable" in asset files).
class CurveVariable final : public DesignVariable<platform::Curve> {
public:
    CurveVariable() = default;
    ~CurveVariable() override;
};

}  // namespace sr

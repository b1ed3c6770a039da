#include "foundation/core/CurveVariable.h"

namespace sr {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
CurveVariable::~CurveVariable() = default;

namespace {
[[maybe_unused]] const bool registeredCurveVariable = DesignVariable<platform::Curve>::RegisterAs<CurveVariable>("CurveVariable");
}  // namespace

}  // namespace sr

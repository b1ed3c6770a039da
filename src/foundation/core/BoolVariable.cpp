#include "foundation/core/BoolVariable.h"

namespace sr {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
BoolVariable::~BoolVariable() = default;

namespace {
[[maybe_unused]] const bool registeredBoolVariable = DesignVariable<bool>::RegisterAs<BoolVariable>("BoolVariable");
}  // namespace

}  // namespace sr

#include "foundation/core/FloatVariable.h"

namespace sr {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
FloatVariable::~FloatVariable() = default;

namespace {
[[maybe_unused]] const bool registeredFloatVariable = DesignVariable<float>::RegisterAs<FloatVariable>("FloatVariable");
}  // namespace

}  // namespace sr

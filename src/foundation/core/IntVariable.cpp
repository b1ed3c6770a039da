#include "foundation/core/IntVariable.h"

namespace sr {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
IntVariable::~IntVariable() = default;

namespace {
[[maybe_unused]] const bool registeredIntVariable = DesignVariable<int>::RegisterAs<IntVariable>("IntVariable");
}  // namespace

}  // namespace sr

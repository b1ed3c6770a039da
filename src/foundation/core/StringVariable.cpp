#include "foundation/core/StringVariable.h"

namespace sr {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
StringVariable::~StringVariable() = default;

namespace {
[[maybe_unused]] const bool registeredStringVariable = DesignVariable<std::string>::RegisterAs<StringVariable>("StringVariable");
}  // namespace

}  // namespace sr

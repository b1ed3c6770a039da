#include "foundation/core/Vector3Variable.h"

namespace sr {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
Vector3Variable::~Vector3Variable() = default;

namespace {
[[maybe_unused]] const bool registeredVector3Variable = DesignVariable<glm::vec3>::RegisterAs<Vector3Variable>("Vector3Variable");
}  // namespace

}  // namespace sr

#include "foundation/core/Vector2Variable.h"

namespace sr {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
Vector2Variable::~Vector2Variable() = default;

namespace {
[[maybe_unused]] const bool registeredVector2Variable = DesignVariable<glm::vec2>::RegisterAs<Vector2Variable>("Vector2Variable");
}  // namespace

}  // namespace sr

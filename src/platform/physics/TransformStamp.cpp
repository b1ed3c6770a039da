#include "platform/physics/TransformStamp.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace platform {

void TransformStamp::Capture(const Transform& transform) {
    transform_ = &transform;
    latest_ = 0;
    for (const Transform* at = &transform; at != nullptr; at = at->parent()) latest_ = std::max(latest_, at->version());
}

}  // namespace platform

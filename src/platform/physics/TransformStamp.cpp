/*
 * Records a transform's address and its chain's largest version for later comparison.
 */
#include "platform/physics/TransformStamp.h"

#include "platform/scene/Transform.h"

namespace platform {

void TransformStamp::Capture(const Transform& transform) {
    transform_ = &transform;
    latest_ = LatestAlong(&transform);
}

}  // namespace platform

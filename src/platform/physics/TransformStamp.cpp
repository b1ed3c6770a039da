#include "platform/physics/TransformStamp.h"

#include "platform/scene/Transform.h"

namespace platform {

void TransformStamp::Capture(const Transform& transform) {
    depth_ = 0;
    for (const Transform* at = &transform; at != nullptr; at = at->parent()) {
        if (depth_ == MaxDepth) {
            depth_ = 0;
            return;
        }
        levels_[depth_++] = Level{at, at->version()};
    }
}

bool TransformStamp::Matches(const Transform& transform) const {
    if (depth_ == 0) return false;
    const Transform* at = &transform;
    for (std::size_t i = 0; i < depth_; ++i, at = at->parent()) {
        const Level& level = levels_[i];
        if (at != level.transform || at->version() != level.version) return false;
    }
    return at == nullptr;  // the chain did not grow a new root
}

}  // namespace platform

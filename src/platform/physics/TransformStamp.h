#pragma once

#include <cstdint>

#include "platform/scene/Transform.h"

namespace platform {

// Remembers the largest Transform::version along a Transform's chain of
// parents, so "has anything been written since?" is answered by one
// comparison a level, without composing the world pose or comparing values.
// Every write renews the written transform's version from the process's one
// counter (a new parent renews the child's), so any write along the chain,
// and any change of the chain itself, puts a version above the recorded one.
// Static colliders ask it before every step; a write that kept the values
// makes it answer no, and the collider then compares the world pose.
// The captured transform's address is compared, never followed.
class TransformStamp {
public:
    // Records `transform` as it is now.
    void Capture(const Transform& transform);
    // True when `transform` is the captured one and nothing of it and its
    // chain was written since the capture.
    // (Inline: the physics asks it of every static collider before every step.)
    bool Matches(const Transform& transform) const {
        return &transform == transform_ && transform.chainVersion() <= latest_;
    }

    // Matches for a caller that already knows LatestAlong(transform.parent())
    // as `aboveLatest`: colliders side by side share their parents, so a walk
    // over many of them works that out once per parent.
    bool MatchesBelow(const Transform& transform, std::uint64_t aboveLatest) const {
        return &transform == transform_ && transform.version() <= latest_ && aboveLatest <= latest_;
    }
    // The largest version along the chain from `transform` up (0 for none).
    static std::uint64_t LatestAlong(const Transform* transform) {
        return transform != nullptr ? transform->chainVersion() : 0;
    }

private:
    const Transform* transform_ = nullptr;  // null: nothing recorded
    std::uint64_t latest_ = 0;
};

}  // namespace platform

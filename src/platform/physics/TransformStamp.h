#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class Transform;

// Remembers the version of a Transform and of every parent up its chain
// (Transform::version), so "has anything been written since?" is answered by
// a comparison a level, without composing the world pose or comparing
// values. Static colliders ask it before every step; a write that kept the
// values makes it answer no, and the collider then compares the world pose.
// Only the live chain is ever dereferenced; the stored parent pointers are
// compared, never followed, so a destroyed parent cannot be misread.
class TransformStamp {
public:
    // Records `transform` as it is now.
    void Capture(const Transform& transform);
    // True when nothing of `transform` and its chain was written since the capture.
    // Always false for chains deeper than MaxDepth, which are not recorded.
    bool Matches(const Transform& transform) const;

    static constexpr std::size_t MaxDepth = 8;

private:
    struct Level {
        const Transform* transform = nullptr;
        std::uint64_t version = 0;
    };
    std::array<Level, MaxDepth> levels_{};
    std::size_t depth_ = 0;  // 0: nothing recorded
};

}  // namespace platform

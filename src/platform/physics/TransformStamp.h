#pragma once

#include <array>
#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Transform;

// Remembers the local values of a Transform and of every parent up its
// chain, so "has this moved?" is answered by comparisons alone, without
// composing the world pose. Static colliders ask it before every step.
// Only the live chain is ever dereferenced; the stored parent pointers are
// compared, never followed, so a destroyed parent cannot be misread.
class TransformStamp {
public:
    // Records `transform` as it is now.
    void Capture(const Transform& transform);
    // True when `transform` and its chain hold exactly the recorded values.
    // Always false for chains deeper than MaxDepth, which are not recorded.
    bool Matches(const Transform& transform) const;

    static constexpr std::size_t MaxDepth = 8;

private:
    struct Level {
        const Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    std::array<Level, MaxDepth> levels_{};
    std::size_t depth_ = 0;  // 0: nothing recorded
};

}  // namespace platform

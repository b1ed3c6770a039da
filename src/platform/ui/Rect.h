#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace platform {

// An axis-aligned rectangle given by its lower-left and upper-right corners.
// Used in canvas units (a RectTransform's local rect) and in screen pixels
// (origin bottom-left), as each use says.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    // The rectangle spanned by two opposite corners in any order.
    static Rect FromCorners(glm::vec2 a, glm::vec2 b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Whether the rectangle covers any area at all.
    bool HasArea() const { return width() > 0.0f && height() > 0.0f; }
    // Half-open on the upper sides, so two rectangles sharing an edge never
    // both contain a point on it, and an empty rectangle contains nothing.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform

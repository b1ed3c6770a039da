#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

// A uniform Catmull-Rom spline through a list of points: it passes through
// every point, with the end points repeated as their own outer neighbours.
// Built once (allocating its point list and length table), then evaluated
// without allocation.
class CatmullRomPath {
public:
    CatmullRomPath() = default;

    // Replaces the path by one through `points` (at least one), measuring its
    // length with `samplesPerSegment` chords per segment (at least 1).
    void Build(const std::vector<glm::vec3>& points, int samplesPerSegment);

    std::size_t PointCount() const { return points_.size(); }
    std::size_t SegmentCount() const { return points_.empty() ? 0 : points_.size() - 1; }
    // Length of the path as measured by the sample table.
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    // The point at spline parameter `u` in [0, SegmentCount()]: u = k is
    // exactly point k. Values outside are clamped.
    glm::vec3 PointAtParameter(float u) const;
    // The point at `progress` in [0, 1] of the whole path: by arc length when
    // `constantSpeed`, else by parameter (equal time per segment). Clamped.
    glm::vec3 Evaluate(float progress, bool constantSpeed) const;

private:
    float ParameterAtLength(float length) const;

    std::vector<glm::vec3> points_;
    std::vector<float> lengths_;  // cumulative chord length at each sample
    int samples_ = 1;
};

}  // namespace platform

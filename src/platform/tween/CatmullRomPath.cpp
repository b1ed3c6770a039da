/*
 * Runs a smooth curve through given points and finds positions on it by parameter or by distance.
 * Build samples the curve into a table of cumulative chord lengths. For constant speed, Evaluate
 * turns progress into a length, ParameterAtLength looks that up in the table, and PointAtParameter
 * computes the point.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

void CatmullRomPath::Build(const std::vector<glm::vec3>& points, int samplesPerSegment) {
    // Set before the sampling below, because SegmentCount and PointAtParameter read the stored
    // points.
    points_ = points;
    samples_ = std::max(1, samplesPerSegment);
    lengths_.clear();
    if (points_.empty()) return;
    const std::size_t sampleCount = SegmentCount() * static_cast<std::size_t>(samples_);
    lengths_.reserve(sampleCount + 1);
    lengths_.push_back(0.0f);
    glm::vec3 previous = points_.front();
    for (std::size_t i = 1; i <= sampleCount; ++i) {
        // Entry i belongs to parameter i / samples_: 4 points with 10 samples make 3 segments and
        // 31 entries.
        const glm::vec3 here = PointAtParameter(static_cast<float>(i) / static_cast<float>(samples_));
        lengths_.push_back(lengths_.back() + glm::distance(previous, here));
        previous = here;
    }
}

glm::vec3 CatmullRomPath::PointAtParameter(float u) const {
    if (points_.empty()) return glm::vec3(0.0f);
    const std::size_t segments = SegmentCount();
    // Negated so that a NaN also ends at the first point and never reaches the cast to an index.
    if (segments == 0 || !(u > 0.0f)) return points_.front();
    if (u >= static_cast<float>(segments)) return points_.back();
    // With 4 points, u = 2.25 gives segment 2 and t = 0.25, between points 2 and 3; p3 then falls
    // back to point 3.
    const auto segment = std::min(static_cast<std::size_t>(u), segments - 1);
    const float t = u - static_cast<float>(segment);
    const glm::vec3& p1 = points_[segment];
    const glm::vec3& p2 = points_[segment + 1];
    const glm::vec3& p0 = segment > 0 ? points_[segment - 1] : p1;
    const glm::vec3& p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1, with slopes (p2 - p0) / 2 and (p3 - p1) / 2, so
    // neighbouring segments join without a kink.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

float CatmullRomPath::ParameterAtLength(float length) const {
    // The table is sorted: find the chord that holds `length` and interpolate
    // along it. A chord of zero length (repeated points) maps to its start.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), length);
    if (above == lengths_.begin()) return 0.0f;
    if (above == lengths_.end()) return static_cast<float>(SegmentCount());
    // For a table 0, 2, 2, 5 with one sample per segment, length 3.5 gives index 3, from 2, chord
    // 3 and within 0.5, so parameter 2.5.
    const auto index = static_cast<std::size_t>(above - lengths_.begin());
    const float from = lengths_[index - 1];
    const float chord = lengths_[index] - from;
    const float within = chord > 0.0f ? (length - from) / chord : 0.0f;
    return (static_cast<float>(index - 1) + within) / static_cast<float>(samples_);
}

glm::vec3 CatmullRomPath::Evaluate(float progress, bool constantSpeed) const {
    if (points_.empty()) return glm::vec3(0.0f);
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (p >= 1.0f) return points_.back();
    const float total = Length();
    if (!constantSpeed || total <= 0.0f) return PointAtParameter(p * static_cast<float>(SegmentCount()));
    return PointAtParameter(ParameterAtLength(p * total));
}

}  // namespace platform

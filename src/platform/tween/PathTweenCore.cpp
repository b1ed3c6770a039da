/*
 * Moves a position along a spline in two stages. Startup takes the start value, turns the
 * waypoints into points and builds the path from them; ApplyAt then turns each moment of a loop
 * into a point on that path and hands it to the setter. ApplyAt needs the path and the loop offset
 * that Startup leaves behind.
 */
#include "platform/tween/PathTweenCore.h"

#include <utility>

#include <glm/geometric.hpp>

namespace platform {

PathTweenCore::PathTweenCore(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                             std::vector<glm::vec3> waypoints, float seconds, PathOptions options)
    : getter_(std::move(getter)), setter_(std::move(setter)), waypoints_(std::move(waypoints)), options_(options) {
    duration = seconds;
}

bool PathTweenCore::SetFrom(const TweenValue& value) {
    const auto* from = std::get_if<glm::vec3>(&value);
    if (from == nullptr) return false;
    from_ = *from;
    hasFrom_ = true;
    return true;
}

void PathTweenCore::Startup() {
    const glm::vec3 start = hasFrom_ ? from_ : (getter_ ? getter_() : glm::vec3(0.0f));
    std::vector<glm::vec3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(start);
    for (const glm::vec3& waypoint : waypoints_) {
        // Relative paths give their waypoints as offsets from the start.
        const glm::vec3 point = relative ? start + waypoint : waypoint;
        if (points.size() == 1 && glm::distance(point, start) < 1e-5f) continue;
        points.push_back(point);
    }
    path_.Build(points, options_.samplesPerSegment);
    loopOffset_ = points.back() - points.front();
}

void PathTweenCore::ApplyAt(int loop, float time, bool fire) {
    (void)fire;
    if (!setter_) return;
    // Negative time stands for before the start, as a sequence sends when rewinding. A zero
    // duration counts as finished, which also avoids dividing by zero.
    const float t = time < 0.0f ? 0.0f : (duration > 0.0f ? time / duration : 1.0f);
    glm::vec3 position = path_.Evaluate(Eased(t), options_.constantSpeed);
    const int increments = IncrementCount(loop);
    // With an offset of (2, 0, 0), two increments shift the point by (4, 0, 0).
    if (increments != 0) position += loopOffset_ * static_cast<float>(increments);
    Guard([&] { setter_(position); });
}

}  // namespace platform

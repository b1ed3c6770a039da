#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/PathOptions.h"
#include "platform/tween/TweenCore.h"

namespace platform {

// Internal to the tween library: a move along a Catmull-Rom spline that
// starts at the value the getter gives when the tween starts and passes
// through every waypoint in order. A first waypoint equal to the start is
// not repeated. The ease shapes the progress along the path; progress
// beyond the ends (Back and Elastic overshoot) is held at the ends.
class PathTweenCore final : public TweenCore {
public:
    PathTweenCore(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                  std::vector<glm::vec3> waypoints, float seconds, PathOptions options);

    bool SetFrom(const TweenValue& value) override;

protected:
    void Startup() override;
    void ApplyAt(int loop, float time, bool fire) override;

private:
    std::function<glm::vec3()> getter_;
    std::function<void(glm::vec3)> setter_;
    std::vector<glm::vec3> waypoints_;
    PathOptions options_;
    CatmullRomPath path_;
    glm::vec3 from_{0.0f};
    bool hasFrom_ = false;
    glm::vec3 loopOffset_{0.0f};  // end minus start, added once per Incremental loop
};

}  // namespace platform

#pragma once

namespace platform {

// How a path tween moves along its Catmull-Rom spline.
struct PathOptions {
    // Samples per segment of the table that measures the spline's length.
    int samplesPerSegment = 10;
    // Move at constant speed along the whole path (by arc length); when
    // false each segment between two waypoints takes the same time.
    bool constantSpeed = true;
};

}  // namespace platform

#pragma once

namespace platform {

// One key of a Curve: the value at a time and the slopes (value per unit of
// time) with which the curve arrives at the key and leaves it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace platform

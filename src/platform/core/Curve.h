#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/core/Keyframe.h"

namespace platform {

// An editor-authored curve (float of float), evaluated like an engine
// animation curve: between two keys a cubic Hermite segment leaving the first
// key with its outTangent and arriving at the second with its inTangent;
// before the first key and after the last the curve holds the end value.
// A segment with an infinite tangent is a step holding the first key's value.
// Keys are kept sorted by time.
class Curve {
public:
    Curve() = default;
    // Takes the keys in any order; they are sorted by time (stable for equal times).
    explicit Curve(std::vector<Keyframe> keys);
    Curve(std::initializer_list<Keyframe> keys) : Curve(std::vector<Keyframe>(keys)) {}

    // A curve through (time, value) points whose tangents are the slopes of
    // the straight lines between neighbours, so every segment is linear.
    static Curve Linear(std::vector<std::pair<float, float>> points);
    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // The value at `time`; 0 for a curve without keys. Pure.
    float Evaluate(float time) const;

    // Inserts a key in time order (after keys with the same time); returns its index.
    std::size_t AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }

    // Sets every tangent that is not fixed by `keepTangents` to the slope of the
    // adjacent straight segments (ends: of their only segment). Used for keys
    // authored without tangents.
    void UseLinearTangents(const std::vector<bool>& keepTangents = {});

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform

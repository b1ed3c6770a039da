#pragma once

namespace sr {

// An editor-set range of floats with a random pick, both bounds included.
class FloatRange {
public:
    FloatRange() = default;
    FloatRange(float min, float max) : min(min), max(max) {}

    float Min() const { return min; }
    float Max() const { return max; }
    // A uniform float in [Min, Max] drawn from platform::Random; either bound
    // can come out exactly.
    float RandomValue() const;

private:
    float min = 0.0f;
    float max = 0.0f;
};

}  // namespace sr

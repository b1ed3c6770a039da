#pragma once

namespace sr {

// An editor-set range of integers with a random pick, lower bound included,
// upper bound excluded.
class IntRange {
public:
    IntRange() = default;
    IntRange(int min, int max) : min(min), max(max) {}

    int Min() const { return min; }
    int Max() const { return max; }
    // A uniform integer in [Min, Max) drawn from platform::Random; Min when
    // the range is empty (Max <= Min).
    int RandomValue() const;

private:
    int min = 0;
    int max = 0;
};

}  // namespace sr

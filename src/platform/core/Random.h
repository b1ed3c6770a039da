#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The process-wide random numbers of the game. Every draw of the game comes
// from here, so one seed (the runner's --seed) fixes every run. The draws are
// computed from a 32-bit Mersenne Twister with our own bounded mapping, so a
// seed gives the same numbers with every standard library. The generator
// starts seeded with 1. Main thread only.
class Random {
public:
    // Restarts the generator from `seed` (and drops a source set by SetSource).
    static void Seed(std::uint32_t seed);

    // A uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A uniform float in [min, maxInclusive], both ends reachable; computed as
    // min * (1 - u) + max * u from u = value(), so u = 1 gives max exactly.
    static float Range(float min, float maxInclusive);
    // A uniform float in [0, 1], both ends included (steps of 2^-24).
    static float value();

    // Replaces the raw 32-bit words the draws are made from (null: back to the
    // seeded generator). For tests that need a particular draw, and replays.
    static void SetSource(std::function<std::uint32_t()> source);

private:
    // One raw 32-bit word of the generator (or of the source).
    static std::uint32_t NextBits();
    // A uniform integer in [0, bound) from raw words; 0 when bound is 0.
    static std::uint32_t Below(std::uint32_t bound);
};

}  // namespace platform

#include "platform/core/Random.h"

#include <random>
#include <utility>

namespace platform {
namespace {
struct RandomState {
    std::mt19937 engine{1u};
    std::function<std::uint32_t()> source;
};
RandomState& randomState() {
    static RandomState s;
    return s;
}

// 2^24 steps: every value of u is exact in a float, and u = 1 is one of them.
constexpr std::uint32_t kUnitSteps = 1u << 24;
}  // namespace

void Random::Seed(std::uint32_t seed) {
    randomState().engine.seed(seed);
    randomState().source = nullptr;
}

void Random::SetSource(std::function<std::uint32_t()> source) { randomState().source = std::move(source); }

std::uint32_t Random::NextBits() {
    RandomState& s = randomState();
    return s.source ? s.source() : static_cast<std::uint32_t>(s.engine());
}

std::uint32_t Random::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Multiply-and-shift with rejection of the few low products that would
    // make some results more likely than others (D. Lemire, 2019).
    std::uint64_t product = std::uint64_t{NextBits()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{NextBits()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float Random::value() { return static_cast<float>(Below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps); }

float Random::Range(float min, float maxInclusive) {
    const float u = value();
    return min * (1.0f - u) + maxInclusive * u;
}

}  // namespace platform

/*
 * Performs small float, integer and vector calculations and a few random draws, keeping no state
 * of its own. Decimal rounding scales up, passes through RoundHalfToEven in double and scales
 * back. The z rotation relies on the 2D one and the sign draw on the boolean one, so changing
 * either helper changes its caller too. The random functions take at most one draw per call;
 * adding a draw shifts the later results of the same seed.
 */
#include "foundation/core/MathUtils.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/core/Random.h"
#include "platform/render/Camera.h"

namespace sr {

namespace {

// Scales, rounds and scales back in float, as the decimals helpers do.
float RoundToDecimals(float input, float scale) {
    // A NaN or infinite input stays non-finite here, so it is returned unchanged as well.
    const float scaled = input * scale;
    // Past 2^23 every float is a whole number; a scaled value that overflowed
    // to infinity must not turn into NaN on the way back.
    if (!std::isfinite(scaled)) return input;
    // Widening the float to double loses nothing, so ties survive: 0.375 scales to 37.5, rounds to
    // 38 and returns as 0.38.
    return static_cast<float>(MathUtils::RoundHalfToEven(scaled)) / scale;
}

}  // namespace

glm::vec3 MathUtils::UpdateVec3X(glm::vec3 v, float newValue) { return {newValue, v.y, v.z}; }
glm::vec3 MathUtils::UpdateVec3Y(glm::vec3 v, float newValue) { return {v.x, newValue, v.z}; }
glm::vec3 MathUtils::UpdateVec3Z(glm::vec3 v, float newValue) { return {v.x, v.y, newValue}; }
glm::vec2 MathUtils::UpdateVec2X(glm::vec2 v, float newValue) { return {newValue, v.y}; }
glm::vec2 MathUtils::UpdateVec2Y(glm::vec2 v, float newValue) { return {v.x, newValue}; }

float MathUtils::Round2dec(float input) { return RoundToDecimals(input, 100.0f); }
float MathUtils::Round6dec(float input) { return RoundToDecimals(input, 1000000.0f); }

double MathUtils::RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double down = std::floor(value);
    const double fraction = value - down;  // exact for every double
    if (fraction < 0.5) return down;
    if (fraction > 0.5) return down + 1.0;
    // For odd negatives fmod gives -1, not 1, hence the comparison with 0: -2.5 floors to -3,
    // which is odd, so the result is -2.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

int MathUtils::mod(int x, int n) {
    if (n == 0) throw std::domain_error("MathUtils::mod: the divisor is 0");
    // In 64 bits neither INT_MIN % -1 nor the sum with n can overflow.
    const std::int64_t divisor = n;
    // The second remainder undoes the added divisor when the first was not negative: 7 mod 5 goes
    // 2, 7, 2, while -1 mod 5 goes -1, 4, 4.
    return static_cast<int>(((x % divisor) + divisor) % divisor);
}

bool MathUtils::IsAlmostEqual(float x, float y) { return std::fabs(x - y) < AlmostEqualTolerance; }

float MathUtils::Lerp(float a, float b, float t) {
    const float clamped = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const bool aIsLarger = a >= b;
    const float larger = aIsLarger ? a : b;
    const float smaller = aIsLarger ? b : a;
    // Lerp(10, 20, 0.25) starts from 20 and goes 0.75 of the way to 10, giving 12.5.
    const float towardsSmaller = aIsLarger ? clamped : 1.0f - clamped;
    return larger + (smaller - larger) * towardsSmaller;
}

glm::vec2 MathUtils::ScreenToWorldPosition(glm::vec2 screenPosition, const platform::Camera& camera) {
    const glm::vec3 world = camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, camera.nearClipPlane});
    return {world.x, world.y};
}

glm::vec2 MathUtils::RotateVector2(glm::vec2 vector, float degrees) {
    const float radians = degrees * DegreesToRadians;
    const float sin = std::sin(radians);
    const float cos = std::cos(radians);
    return {vector.x * cos - vector.y * sin, vector.x * sin + vector.y * cos};
}

glm::vec3 MathUtils::RotateVector3ByZ(glm::vec3 vector, float degrees) {
    const glm::vec2 rotated = RotateVector2({vector.x, vector.y}, degrees);
    return {rotated.x, rotated.y, vector.z};
}

glm::vec2 MathUtils::GetRandomNormalizedVector2() {
    const float r = platform::Random::value();
    // The squares add up to r + (1 - r) = 1, so no division by a length is needed: r = 0.36 gives
    // about (0.6, 0.8).
    return {std::sqrt(r), std::sqrt(1.0f - r)};
}

bool MathUtils::RandomBool() { return platform::Random::Range(0, 2) == 1; }

int MathUtils::RandomSign() { return RandomBool() ? -1 : 1; }

// Without the first test, a draw of exactly 0 would let a chance of 0 succeed.
bool MathUtils::RandomChance(float chance) { return chance > 0.0f && chance >= platform::Random::value(); }

}  // namespace sr

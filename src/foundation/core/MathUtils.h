#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Camera;
}

namespace sr {

// Numeric primitives of the toolbox: component updates, rounding to a fixed
// number of decimals, a remainder that never goes negative for a positive
// divisor, rotations and a few random draws. Stateless; the random draws come
// from platform::Random, so the run's seed fixes them. Main thread only.
class MathUtils {
public:
    // A copy of `v` with one component replaced.
    static glm::vec3 UpdateVec3X(glm::vec3 v, float newValue);
    static glm::vec3 UpdateVec3Y(glm::vec3 v, float newValue);
    static glm::vec3 UpdateVec3Z(glm::vec3 v, float newValue);
    static glm::vec2 UpdateVec2X(glm::vec2 v, float newValue);
    static glm::vec2 UpdateVec2Y(glm::vec2 v, float newValue);

    // `input` rounded to 2 (6) decimals: scaled by 100 (1 000 000) in float,
    // rounded to the nearest integer with exact halves going to the even
    // neighbour, scaled back. 0.125 gives 0.12, 0.375 gives 0.38. A value
    // too large to scale comes back as it is (it has no decimals left).
    static float Round2dec(float input);
    static float Round6dec(float input);

    // The nearest integer to `value`, exact halves to the even neighbour
    // (2.5 gives 2, 3.5 gives 4), whatever the floating-point rounding mode.
    static double RoundHalfToEven(double value);

    // ((x rem n) + n) rem n with truncating remainders: -1 mod 5 is 4. The
    // result has the sign of n (or is 0), so it lies in [0, n) for n > 0.
    // Computed without overflow for every x. Throws std::domain_error for n = 0.
    static int mod(int x, int n);

    // Whether |x - y| < 0.000001.
    static bool IsAlmostEqual(float x, float y);

    // Interpolation from a to b with t clamped to [0, 1], computed from the
    // larger value towards the smaller one (with t, or 1 - t when b is the
    // larger), so Lerp(a, b, t) and Lerp(b, a, 1 - t) give the same bits.
    static float Lerp(float a, float b, float t);

    // The world point under `screenPosition` (pixels) at the camera's near
    // clip distance, reduced to x and y.
    static glm::vec2 ScreenToWorldPosition(glm::vec2 screenPosition, const platform::Camera& camera);

    // `vector` rotated counter-clockwise by `degrees` (degrees to radians
    // with the factor 0.017453292).
    static glm::vec2 RotateVector2(glm::vec2 vector, float degrees);
    // x and y rotated as by RotateVector2, z kept.
    static glm::vec3 RotateVector3ByZ(glm::vec3 vector, float degrees);

    // With r a uniform draw in [0, 1]: (sqrt(r), sqrt(1 - r)), a unit vector
    // in the first quadrant. One draw.
    static glm::vec2 GetRandomNormalizedVector2();
    // True when a uniform integer in {0, 1} is 1. One draw.
    static bool RandomBool();
    // -1 when RandomBool() is true, else 1. One draw.
    static int RandomSign();
    // True when chance > 0 and chance >= a uniform draw in [0, 1]; a chance
    // of 0 or less draws nothing.
    static bool RandomChance(float chance);

    // The factor that turns degrees into radians in the rotations.
    static constexpr float DegreesToRadians = 0.017453292f;
    // The distance below which two floats count as equal.
    static constexpr float AlmostEqualTolerance = 0.000001f;
};

}  // namespace sr

#pragma once

#include <cstdint>

namespace platform {

// The engine's clock, read by the game as static values. Frame values are
// valid from the start of a frame until the next. Game time is scaled by
// timeScale; unscaled time follows the clock alone. Physics runs on a fixed
// step of single-precision seconds, with an accumulator.
class Time {
public:
    static float timeScale();
    static void SetTimeScale(float scale);

    // Seconds since the last frame, scaled; inside a physics step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Game time at the start of this frame (or of the running physics step).
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float fixedTime();
    static std::int64_t frameCount();
    // Real seconds since start-up; headless, the simulated clock.
    static double realtimeSinceStartup();
    static bool inFixedTimeStep();

    // Longest frame the game time is advanced by in one frame (the engine's
    // maximum allowed timestep): a stall never floods the physics with steps.
    static constexpr float MaximumDeltaTime = 0.3333333f;

    // --- driven by the frame loop only ---
    static void BeginFrame(double unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Takes one fixed step out of the accumulator when one is due.
    static bool ConsumeFixedStep();
    static void Reset();
};

}  // namespace platform

#pragma once

#include <chrono>

namespace platform {

// The window's frame clock: real seconds between frames, from the monotonic
// system clock. Headless runs do not use it; they advance the simulated clock
// by a fixed frame length, so they are deterministic.
class RealClock {
public:
    RealClock();

    // Seconds since the previous Tick (or since construction), at most
    // `longest` so a breakpoint or a suspended process does not arrive as one
    // enormous frame.
    double Tick(double longest = 0.25);

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace platform

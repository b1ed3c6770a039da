#include "platform/time/RealClock.h"

#include <algorithm>

namespace platform {

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

double RealClock::Tick(double longest) {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    // Stored uncut, so time beyond `longest` is dropped, not carried over: a 2 s stall yields 0.25
    // once.
    last_ = now;
    return std::clamp(elapsed, 0.0, longest);
}

}  // namespace platform

/*
 * Keeps the engine's clock in one static record, which the getters read and the frame loop
 * advances. BeginFrame adds the frame's scaled time to an accumulator, and each true from
 * ConsumeFixedStep pays for one step, run between BeginFixedStep and EndFixedStep. Between those
 * two, deltaTime and time give the fixed-step values instead of the frame's.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {
namespace {
struct Clock {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.0f;
    float accumulator = 0.0f;
    std::int64_t frameCount = 0;
    double realtime = 0.0;
    bool inFixedStep = false;
};
Clock& clock() {
    static Clock c;
    return c;
}
}  // namespace

float Time::timeScale() { return clock().timeScale; }
void Time::SetTimeScale(float scale) { clock().timeScale = std::max(0.0f, scale); }
float Time::deltaTime() { return clock().inFixedStep ? clock().fixedDeltaTime : clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::time() { return clock().inFixedStep ? clock().fixedTime : clock().time; }
float Time::unscaledTime() { return clock().unscaledTime; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
// The floor keeps the step positive; with a step of zero, ConsumeFixedStep would never return
// false.
void Time::SetFixedDeltaTime(float step) { clock().fixedDeltaTime = std::max(0.0001f, step); }
float Time::fixedTime() { return clock().fixedTime; }
std::int64_t Time::frameCount() { return clock().frameCount; }
double Time::realtimeSinceStartup() { return clock().realtime; }
bool Time::inFixedTimeStep() { return clock().inFixedStep; }

void Time::BeginFrame(double unscaledDelta) {
    Clock& c = clock();
    c.realtime += unscaledDelta;
    c.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    c.unscaledTime = static_cast<float>(c.realtime);
    // Only game time is capped, and before scaling: a 1 s frame at scale 2 advances it by about
    // 0.667 s, while unscaled and real time move by the full second.
    const float clamped = std::min(c.unscaledDeltaTime, MaximumDeltaTime);
    c.deltaTime = clamped * c.timeScale;
    c.time += c.deltaTime;
    c.accumulator += c.deltaTime;
    ++c.frameCount;
}

bool Time::ConsumeFixedStep() {
    Clock& c = clock();
    if (c.accumulator < c.fixedDeltaTime) return false;
    // The remainder waits for later frames: with a step of 0.02, a frame of 0.05 s pays for two
    // steps and leaves about 0.01.
    c.accumulator -= c.fixedDeltaTime;
    return true;
}

void Time::BeginFixedStep() {
    Clock& c = clock();
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
}

void Time::EndFixedStep() { clock().inFixedStep = false; }

// Also puts the time scale and the fixed step back to their defaults.
void Time::Reset() { clock() = Clock{}; }

}  // namespace platform

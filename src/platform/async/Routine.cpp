/*
 * Links nested coroutines into one chain and parks that chain under a wait condition. All routines
 * of a chain share one RoutineState, whose leaf names the frame to resume next: it moves down when
 * a child is awaited and back up when the child ends. A Wait records its condition in that state,
 * and the scheduler's passes test it.
 */
#include "platform/async/Routine.h"

#include "platform/async/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace platform {

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = handle_.promise();
    child.continuation = parent;
    child.state = parent.promise().state;
    if (child.state != nullptr) child.state->leaf = handle_;
    // Returning the handle transfers control straight into the child, so it starts now rather than
    // in a later pass.
    return handle_;
}

void Routine::await_resume() {
    // Rethrows inside the awaiting routine, so an uncaught error climbs level by level until it
    // rests in the root's promise.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    if (promise.continuation) {
        if (promise.state != nullptr) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    // Only a root gets here. Its frame stays suspended at its end, so the scheduler can still read
    // the promise's error before destroying it.
    if (promise.state != nullptr) promise.state->finished = true;
    return std::noop_coroutine();
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> self) {
    RoutineState* state = self.promise().state;
    if (state == nullptr) return;  // a routine never handed to the scheduler stays parked
    state->leaf = self;
    state->wait = std::move(condition);
    WaitCondition& wait = state->wait;
    // Turns relative waits into absolute ones at the moment of awaiting: WaitForSeconds(0.5f)
    // awaited at game time 10 gives until = 10.5. Frame and step waits store the current count,
    // which a pass must exceed.
    switch (wait.kind) {
        case WaitCondition::Kind::NextFrame:
        case WaitCondition::Kind::Predicate: wait.afterFrame = Time::frameCount(); break;
        case WaitCondition::Kind::FixedStep: wait.afterStep = RoutineScheduler::Instance().FixedSteps(); break;
        case WaitCondition::Kind::GameSeconds: wait.until += Time::time(); break;
        case WaitCondition::Kind::RealSeconds:
        case WaitCondition::Kind::AsyncDelay: wait.until += Time::realtimeSinceStartup(); break;
        case WaitCondition::Kind::None: break;
    }
}

Wait NextFrame() { return Wait{WaitCondition{.kind = WaitCondition::Kind::NextFrame}}; }
Wait WaitForFixedUpdate() { return Wait{WaitCondition{.kind = WaitCondition::Kind::FixedStep}}; }
Wait WaitForSeconds(float seconds) {
    return Wait{WaitCondition{.kind = WaitCondition::Kind::GameSeconds, .until = static_cast<double>(seconds)}};
}
Wait WaitForSecondsRealtime(float seconds) {
    return Wait{WaitCondition{.kind = WaitCondition::Kind::RealSeconds, .until = static_cast<double>(seconds)}};
}
Wait Delay(int milliseconds) {
    return Wait{WaitCondition{.kind = WaitCondition::Kind::AsyncDelay, .until = milliseconds / 1000.0}};
}
Wait WaitUntil(std::function<bool()> predicate) {
    return Wait{WaitCondition{.kind = WaitCondition::Kind::Predicate, .predicate = std::move(predicate)}};
}

}  // namespace platform

#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// A unit of timed work written as a C++20 coroutine:
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);   // game time
//       co_await WaitForFixedUpdate();   // after the next physics step
//       co_await NextFrame();            // after the next frame's updates
//       co_await WaitForSecondsRealtime(1.0f);
//       co_await Delay(1000);            // milliseconds of real time
//       co_await OtherRoutine();         // runs it to its end
//   }
//
// Started either by a component (Component::StartRoutine: stops with its
// owner's destruction or deactivation, or by handle) or as an asynchronous
// sequence (RunAsync: owned by the process, survives scene reloads, ends
// quietly when it touches a destroyed object). Starting runs the body at once
// up to its first wait. Main thread only.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// How a suspended routine waits; the scheduler decides when it is due.
struct WaitCondition {
    enum class Kind { None, NextFrame, FixedStep, GameSeconds, RealSeconds, AsyncDelay, Predicate };
    Kind kind = Kind::None;
    double until = 0.0;           // GameSeconds: Time::time; RealSeconds/AsyncDelay: realtime
    std::int64_t afterFrame = 0;  // NextFrame: due once frameCount exceeds it
    std::int64_t afterStep = 0;   // FixedStep: due once a later physics step ran
    std::function<bool()> predicate;
};

struct RoutineState;  // the scheduler's bookkeeping of one running routine

struct Routine::promise_type {
    std::coroutine_handle<promise_type> continuation;  // the awaiting routine, if any
    RoutineState* state = nullptr;                     // shared by the whole chain
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

// Awaitable that parks the running routine under a wait condition.
struct Wait {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self);
    void await_resume() const noexcept {}
};

Wait NextFrame();
Wait WaitForFixedUpdate();
Wait WaitForSeconds(float seconds);
Wait WaitForSecondsRealtime(float seconds);
// Milliseconds of real time; resumes on the main thread in the asynchronous
// phase of a frame, outside any event dispatch.
Wait Delay(int milliseconds);
// Resumes after the frame's updates once `predicate` holds.
Wait WaitUntil(std::function<bool()> predicate);

}  // namespace platform

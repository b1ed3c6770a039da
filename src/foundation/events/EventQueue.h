#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/events/AbstractEvent.h"

namespace sr {

// One deferred dispatch: a record waiting in the queue and the function that
// hands it, then its EventProcessed, to the listeners. Parameterless once
// built, as the queue needs it.
struct DeferredAction {
    using Run = void (*)(const AbstractEvent& record);
    using Release = void (*)(const AbstractEvent* record) noexcept;
    const AbstractEvent* record = nullptr;  // owned; given back with `release`
    Run run = nullptr;
    Release release = nullptr;

    void operator()() const { run(*record); }
};

// The process-wide first-in-first-out queue of dispatches. While a dispatch
// runs, it counts as the head of the queue, so the queue is never empty
// during a dispatch and every raise made by a listener only appends.
//
// A raise made while the queue is empty is dispatched in place, as if it sat
// at the head of the queue: its record stays with the caller and nothing is
// copied. A raise made during a dispatch copies its record into the queue,
// and the record's EventProcessed is dispatched right after the record by the
// same queue entry, before anything its listeners raised. Main thread only.
class EventQueue {
public:
    // True when no dispatch is running and nothing waits.
    static bool Idle() { return depth_ == 0 && count_ == 0; }

    // Appends a dispatch; only called while a dispatch runs.
    static void Queue(DeferredAction action);

    // Runs and removes actions from the head until the queue is empty. When an
    // action throws, that action and every action queued behind it leave the
    // queue (a warning counts the dropped ones) and the exception propagates.
    static void ProcessQueue() {
        if (count_ > 0) Drain();
    }

    // Number of dispatches running or waiting.
    static std::size_t Count() { return count_ + depth_; }

    // Marks an in-place dispatch as the head of the queue; see DirectDispatch.
    static void BeginDirect() { ++depth_; }
    static void EndDirect() { --depth_; }
    // Drops everything queued after a failed dispatch, with one warning.
    static void DropAfterFailure();

private:
    static void Drain();
    static void Grow();

    static inline std::vector<DeferredAction> slots_;
    static inline std::size_t head_ = 0;
    static inline std::size_t count_ = 0;
    static inline std::size_t depth_ = 0;
};

}  // namespace sr

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/events/AbstractEvent.h"

namespace sr {

// A deferred dispatch: the record and the function that hands it to its
// channel's listeners. Parameterless once built, as the queue needs it.
struct DeferredAction {
    using Run = void (*)(const std::shared_ptr<const AbstractEvent>& record);
    Run run = nullptr;
    std::shared_ptr<const AbstractEvent> record;

    void operator()() const { run(record); }
};

// The process-wide first-in-first-out queue of deferred dispatches. While a
// dispatch runs, its action stays at the head, so the queue is never empty
// during a dispatch and every raise made by a listener only appends.
class EventQueue {
public:
    // Appends the action; when the queue then holds exactly one action, runs
    // ProcessQueue before returning. Main thread only.
    static void Queue(DeferredAction action);

    // Runs and removes actions from the head until the queue is empty. When an
    // action throws, that action and every action queued behind it leave the
    // queue (a warning counts the dropped ones) and the exception propagates.
    static void ProcessQueue();

    // Number of actions waiting, the running one included.
    static std::size_t Count();

private:
    struct Ring {
        std::vector<DeferredAction> slots = std::vector<DeferredAction>(64);
        std::size_t head = 0;
        std::size_t count = 0;

        void Push(DeferredAction action);
        DeferredAction& Front() { return slots[head]; }
        void Pop();
        void Clear();
    };
    static Ring& queue();
};

}  // namespace sr

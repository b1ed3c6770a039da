#include "foundation/events/EventQueue.h"

#include <utility>

#include "platform/log/Log.h"

namespace sr {

EventQueue::Ring& EventQueue::queue() {
    static Ring ring;
    return ring;
}

void EventQueue::Ring::Push(DeferredAction action) {
    if (count == slots.size()) {
        // Grow by unrolling the ring into a larger vector; slots keep FIFO order.
        std::vector<DeferredAction> larger(slots.size() * 2);
        for (std::size_t i = 0; i < count; ++i) larger[i] = std::move(slots[(head + i) % slots.size()]);
        slots = std::move(larger);
        head = 0;
    }
    slots[(head + count) % slots.size()] = std::move(action);
    ++count;
}

void EventQueue::Ring::Pop() {
    slots[head] = DeferredAction{};
    head = (head + 1) % slots.size();
    --count;
}

void EventQueue::Ring::Clear() {
    while (count > 0) Pop();
}

void EventQueue::Queue(DeferredAction action) {
    Ring& ring = queue();
    ring.Push(std::move(action));
    if (ring.count == 1) ProcessQueue();
}

void EventQueue::ProcessQueue() {
    Ring& ring = queue();
    while (ring.count > 0) {
        // A copy, because listeners append while it runs and the ring may grow.
        const DeferredAction action = ring.Front();
        try {
            action();
        } catch (...) {
            const std::size_t dropped = ring.count - 1;
            ring.Clear();
            if (dropped > 0) {
                platform::Log::Warning("[EventQueue] A listener failed; " + std::to_string(dropped) +
                                       " queued record(s) behind it were dropped");
            }
            throw;
        }
        ring.Pop();
    }
}

std::size_t EventQueue::Count() { return queue().count; }

}  // namespace sr

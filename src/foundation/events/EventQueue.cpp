#include "foundation/events/EventQueue.h"

#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace sr {

void EventQueue::Grow() {
    // Capacity stays a power of two so the ring index is a mask.
    std::vector<DeferredAction> larger(slots_.empty() ? 64 : slots_.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < count_; ++i) larger[i] = slots_[(head_ + i) & mask];
    slots_ = std::move(larger);
    head_ = 0;
}

void EventQueue::Queue(DeferredAction action) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) & (slots_.size() - 1)] = action;
    ++count_;
    if (count_ == 1 && depth_ == 0) Drain();
}

void EventQueue::DropAfterFailure() {
    std::size_t dropped = 0;
    const std::size_t mask = slots_.size() - 1;
    while (count_ > 0) {
        DeferredAction& action = slots_[head_];
        if (action.release != nullptr) action.release(action.record);
        action = {};
        head_ = (head_ + 1) & mask;
        --count_;
        ++dropped;
    }
    head_ = 0;
    if (dropped > 0) {
        platform::Log::Warning("[EventQueue] A listener failed; " + std::to_string(dropped) +
                               " queued record(s) behind it were dropped");
    }
}

void EventQueue::Drain() {
    while (count_ > 0) {
        // The head stays counted while it runs; the ring may grow meanwhile,
        // so the action is read out first.
        const DeferredAction action = slots_[head_];
        try {
            action();
        } catch (...) {
            // The failed record leaves with the rest.
            DropAfterFailure();
            throw;
        }
        action.release(action.record);
        slots_[head_] = {};
        head_ = (head_ + 1) & (slots_.size() - 1);
        --count_;
    }
}

}  // namespace sr

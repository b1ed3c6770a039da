#include "platform/prefs/JournalFlusher.h"

#include <utility>

namespace platform {

JournalFlusher::JournalFlusher(std::function<void()> sync) : sync_(std::move(sync)), thread_([this] { Run(); }) {}

JournalFlusher::~JournalFlusher() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void JournalFlusher::Request(std::uint64_t mark) {
    // Only the owner's thread requests, so a plain compare is enough.
    if (mark <= requested_.load(std::memory_order_relaxed)) return;
    // Sequentially consistent with the thread's store of `waiting_` and its
    // load of `requested_`: either it sees this mark before it sleeps, or we
    // see it asleep and wake it.
    requested_.store(mark);
    if (waiting_.load()) {
        const std::lock_guard lock(mutex_);
        wake_.notify_one();
    }
}

void JournalFlusher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        waiting_.store(true);
        wake_.wait(lock, [this] { return stopping_ || requested_.load() > flushed_.load(std::memory_order_relaxed); });
        waiting_.store(false);
        const std::uint64_t mark = requested_.load();
        if (mark <= flushed_.load(std::memory_order_relaxed)) return;  // stopping, nothing left
        // The request is taken before the sync starts, so everything
        // appended up to it is covered by this sync.
        lock.unlock();
        sync_();
        syncs_.fetch_add(1, std::memory_order_release);
        flushed_.store(mark, std::memory_order_release);
        lock.lock();
    }
}

}  // namespace platform

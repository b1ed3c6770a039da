#include "platform/prefs/JournalFlusher.h"

#include <utility>

namespace platform {

JournalFlusher::JournalFlusher(std::function<void()> sync) : sync_(std::move(sync)), thread_([this] { Run(); }) {}

JournalFlusher::~JournalFlusher() {
    stopping_.store(true);
    bell_.fetch_add(1);
    bell_.notify_one();
    thread_.join();
}

void JournalFlusher::Request(std::uint64_t mark) {
    // Only the owner's thread requests, so a plain compare is enough.
    if (mark <= requested_.load(std::memory_order_relaxed)) return;
    requested_.store(mark);
    // The thread reads the bell before it looks for work, so either it sees
    // this mark or the bell has changed and its wait returns at once.
    bell_.fetch_add(1);
    bell_.notify_one();
}

void JournalFlusher::Run() {
    for (;;) {
        const std::uint32_t rung = bell_.load();
        const std::uint64_t mark = requested_.load();
        if (mark > flushed_.load(std::memory_order_relaxed)) {
            // The request is taken before the sync starts, so everything
            // appended up to it is covered by this sync.
            sync_();
            syncs_.fetch_add(1, std::memory_order_release);
            flushed_.store(mark, std::memory_order_release);
            continue;
        }
        // Stopping only once nothing is pending: a request made before the
        // end is carried out.
        if (stopping_.load()) return;
        bell_.wait(rung);
    }
}

}  // namespace platform

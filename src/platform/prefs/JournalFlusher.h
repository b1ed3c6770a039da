#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace platform {

// Writes a journal's pages to the disk on a thread of its own, so that the
// checkpoint that later folds the journal back finds them there and its own
// sync costs next to nothing on the caller's thread.
//
// The caller counts what it appended in a number that only grows (a mark,
// e.g. frames written since the file was opened) and passes the newest one
// to Request(); the thread runs `sync` and then reports that mark as
// Flushed(). Requests made while a sync runs are gathered into the next one,
// so the thread syncs as often as the disk allows and no more.
// Request() and Flushed() never wait on the sync. `sync` runs only on the
// flusher's thread, one call at a time.
class JournalFlusher {
public:
    explicit JournalFlusher(std::function<void()> sync);
    // Carries out a request still pending, then stops and joins the thread.
    ~JournalFlusher();
    JournalFlusher(const JournalFlusher&) = delete;
    JournalFlusher& operator=(const JournalFlusher&) = delete;

    // Asks that everything appended up to `mark` reach the disk. Returns at
    // once; a mark not above the last requested one is ignored.
    void Request(std::uint64_t mark);
    // The highest mark whose sync has finished (0 before the first).
    std::uint64_t Flushed() const { return flushed_.load(std::memory_order_acquire); }
    // How many times `sync` has run.
    std::uint64_t Syncs() const { return syncs_.load(std::memory_order_acquire); }

private:
    void Run();

    const std::function<void()> sync_;
    std::atomic<std::uint64_t> requested_{0};
    std::atomic<std::uint64_t> flushed_{0};
    std::atomic<std::uint64_t> syncs_{0};
    // Rung by Request() and the destructor; the thread sleeps on it
    // (std::atomic::wait). No mutex: the caller never waits on the thread,
    // even when the thread is preempted.
    std::atomic<std::uint32_t> bell_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;  // last: started once everything above exists
};

}  // namespace platform

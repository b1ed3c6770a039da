/*
 * Checks that a JournalFlusher syncs on its own thread, gathers requests made during a sync,
 * finishes pending work when destroyed and does nothing unasked. Where timing matters, the
 * callback is a GatedSync: the test makes a request, waits until the sync has started, acts while
 * it is held, then opens the gate and looks at the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/prefs/JournalFlusher.h"

namespace {

using platform::JournalFlusher;
using namespace std::chrono_literals;

// A sync that records where it ran and, while the gate is shut, waits for
// the test to open it: the test decides when the "disk" is done.
class GatedSync {
public:
    void operator()() {
        std::unique_lock lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
        ++started_;
        changed_.notify_all();
        // Waiting releases the mutex, so the test can still call the other methods while a sync is
        // held here. The gate is never shut again, so later syncs pass straight through.
        changed_.wait(lock, [this] { return open_; });
    }

    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    // Waits (a liveness bound, not a speed check) until `count` syncs started.
    bool WaitForStarted(int count) {
        std::unique_lock lock(mutex_);
        // Gives the condition's final value, so false means the ten seconds ran out first.
        return changed_.wait_for(lock, 10s, [&] { return started_ >= count; });
    }

    std::vector<std::thread::id> Threads() {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int started_ = 0;
    std::vector<std::thread::id> threads_;
};

bool WaitForFlushed(const JournalFlusher& flusher, std::uint64_t mark) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    // Polls the flusher itself, because a sync leaving the gate does not yet mean its mark has
    // been reported.
    while (flusher.Flushed() < mark) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(JournalFlusherTest, ARequestReturnsWhileItsSyncRunsOnTheFlushersOwnThread) {
    // Declared before the flusher so that it is destroyed after it, when the thread calling it has
    // been joined.
    GatedSync sync;
    JournalFlusher flusher([&sync] { sync(); });
    flusher.Request(5);
    // The gate is shut, so reaching this line means Request did not wait.
    ASSERT_TRUE(sync.WaitForStarted(1));
    EXPECT_EQ(flusher.Flushed(), 0u) << "a mark is reported only once its sync has finished";
    sync.Open();
    ASSERT_TRUE(WaitForFlushed(flusher, 5));
    EXPECT_EQ(flusher.Syncs(), 1u);
    const std::vector<std::thread::id> threads = sync.Threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(JournalFlusherTest, RequestsMadeDuringASyncAreGatheredIntoTheNextOne) {
    GatedSync sync;
    JournalFlusher flusher([&sync] { sync(); });
    flusher.Request(1);
    // Without this wait the first sync could begin late and take in later marks too. With it, the
    // first covers mark 1 and the second covers 40.
    ASSERT_TRUE(sync.WaitForStarted(1));
    for (std::uint64_t mark = 2; mark <= 40; ++mark) flusher.Request(mark);
    flusher.Request(7);  // below the last: changes nothing
    sync.Open();
    ASSERT_TRUE(WaitForFlushed(flusher, 40));
    EXPECT_EQ(flusher.Syncs(), 2u) << "39 requests during one sync need one more sync, not 39";
    EXPECT_EQ(flusher.Flushed(), 40u);
}

TEST(JournalFlusherTest, DestructionCarriesOutThePendingRequestThenJoins) {
    GatedSync sync;
    std::atomic<int> syncs{0};
    auto flusher = std::make_unique<JournalFlusher>([&] {
        sync();
        // Counted after the gate, so only finished syncs show.
        ++syncs;
    });
    flusher->Request(1);
    ASSERT_TRUE(sync.WaitForStarted(1));
    flusher->Request(2);  // pending behind the shut gate
    std::atomic<bool> destroyed{false};
    // Destroyed on another thread, because the destructor waits for the held sync and this thread
    // is the one that opens the gate.
    std::thread closer([&] {
        flusher.reset();
        destroyed = true;
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(destroyed) << "the destructor returned while a sync was still running";
    sync.Open();
    closer.join();
    EXPECT_EQ(syncs.load(), 2) << "the request made before the end was dropped";
}

TEST(JournalFlusherTest, AFlusherNeverAskedNeverSyncs) {
    std::atomic<int> syncs{0};
    { JournalFlusher flusher([&] { ++syncs; }); }
    // The inner block has already destroyed the flusher, so a sync run by its destructor would be
    // counted too.
    EXPECT_EQ(syncs.load(), 0);
}

}  // namespace

// The helper threads of a folder comparison run: every index once, loops run back to back,
// and truly on two threads.
#include "internal/WorkerPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPoolTest, EveryIndexOnceOnAtMostTwoThreads)
{
    // With one helper, each ForEach runs on the caller and at most one other thread.
    CWorkerPool pool(1);
    const std::thread::id caller = std::this_thread::get_id();
    // Zero checks an empty run, and one checks a run the caller does alone.
    for (size_t count : {0u, 1u, 2u, 3u, 1000u}) {
        // The counters are atomic because two threads increment them; the mutex guards only the
        // set and the flag.
        std::vector<std::atomic<int>> calls(count);
        std::set<std::thread::id> threads;
        std::mutex mutex;
        bool firstElsewhere = false;
        pool.ForEach(count, [&](size_t index) {
            ++calls[index];
            std::lock_guard<std::mutex> lock(mutex);
            firstElsewhere |= index == 0 && std::this_thread::get_id() != caller;
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_FALSE(firstElsewhere) << "the first index is the caller's";
        for (size_t index = 0; index < count; ++index)
            EXPECT_EQ(calls[index].load(), 1) << "index " << index << " of " << count;
        EXPECT_LE(threads.size(), 2u);
        if (count == 1) {
            EXPECT_EQ(threads, std::set<std::thread::id>{caller}) << "one call needs no helper";
        }
    }
}

// Two calls that each wait for the other to start can only both finish on two threads.
TEST(WorkerPoolTest, TheHelperRunsAlongsideTheCaller)
{
    CWorkerPool pool(1);
    for (int loop = 0; loop < 50; ++loop) {
        std::atomic<int> started{0};
        // This starts true, and any call that times out before the other one starts clears it.
        std::atomic<bool> metTheOther{true};
        pool.ForEach(2, [&](size_t) {
            ++started;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Each call waits for the other. The 10-second deadline turns a pool that ran them one
            // after another into a failure instead of a hang.
            while (started.load() < 2 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            if (started.load() < 2)
                metTheOther = false;
        });
        ASSERT_TRUE(metTheOther) << "loop " << loop;
    }
}

TEST(WorkerPoolTest, WithoutHelpersTheCallerDoesEverythingInOrder)
{
    // With no helpers, the caller runs every index itself, in increasing order.
    CWorkerPool pool(0);
    std::vector<size_t> order;
    pool.ForEach(5, [&](size_t index) { order.push_back(index); });
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4}));
}

} // namespace

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/threading/ThreadPool.h"
#include "tests/centre/support/LogCapture.h"

namespace Engine {
namespace {

TEST(ThreadPool, RunsEveryItemOnItsWorkersAndDrainsTheQueueBeforeItStops) {
    std::atomic<int> runs{0};
    std::set<std::thread::id> threads;
    std::mutex lock;
    {
        ThreadPool pool(3);
        EXPECT_EQ(pool.threadCount(), 3u);
        for (int i = 0; i < 300; ++i)
            pool.QueueUserWorkItem([&] {
                ++runs;
                std::lock_guard<std::mutex> guard(lock);
                threads.insert(std::this_thread::get_id());
            });
    }
    EXPECT_EQ(runs.load(), 300);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_LE(threads.size(), 3u);
}

TEST(ThreadPool, AnItemThatThrowsIsLoggedAndTheWorkerLivesOn) {
    CentreTests::LogCapture log;
    std::atomic<int> runs{0};
    {
        ThreadPool pool(1);
        pool.QueueUserWorkItem([] { throw std::runtime_error("bad item"); });
        pool.QueueUserWorkItem([&] { ++runs; });
    }
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(log.Count("thread pool: a work item failed: bad item"), 1);
}

// What a frame loop waiting for the pool to settle relies on: an item counts from when it is
// handed in until it has run, also one that throws, and one that hands in more work.
TEST(ThreadPool, BusyCountsItemsUntilTheyHaveRun) {
    ThreadPool pool(2);
    std::atomic<bool> release{false};
    std::atomic<int> started{0};
    auto blocked = [&] {
        ++started;
        while (!release.load()) std::this_thread::yield();
    };
    pool.QueueUserWorkItem(blocked);
    pool.QueueUserWorkItem([&] {
        blocked();
        pool.QueueUserWorkItem([] { throw std::runtime_error("late item"); });
    });
    pool.QueueUserWorkItem([] {});
    while (started.load() < 2) std::this_thread::yield();
    EXPECT_EQ(pool.pendingCount(), 1u);
    EXPECT_EQ(pool.busyCount(), 3u);  // two running, one queued
    CentreTests::LogCapture log;
    release = true;
    while (pool.busyCount() != 0) std::this_thread::yield();
    EXPECT_EQ(log.Count("thread pool: a work item failed: late item"), 1);
}

}  // namespace
}  // namespace Engine

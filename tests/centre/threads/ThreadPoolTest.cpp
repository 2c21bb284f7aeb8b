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

}  // namespace
}  // namespace Engine

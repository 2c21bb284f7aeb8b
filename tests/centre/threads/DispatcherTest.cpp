/*
 * Checks where and when actions given to Dispatcher run: at once on the main thread, at the next
 * frame when they come from a worker, and not at all without a dispatcher. A DispatcherScene
 * supplies the live dispatcher, and its Frame call drains the queue by hand, so a test decides
 * when queued work may run. The dispatcher is reached through static calls, so an action left
 * behind by one test could surface in the next.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "centre/core/Dispatcher.h"
#include "tests/centre/support/DispatcherScene.h"
#include "tests/centre/support/LogCapture.h"

namespace VokCenterTool {
namespace {

using CentreTests::DispatcherScene;
using CentreTests::LogCapture;

TEST(Dispatcher, WithoutADispatcherActionsAreDroppedAndNeverRunLater) {
    LogCapture log;
    bool ran = false;
    Dispatcher::InvokeAsync([&] { ran = true; });
    Dispatcher::Invoke([&] { ran = true; });
    EXPECT_EQ(log.Count("VOK Center [-] - No Dispatcher exists in the scene. Actions will not be invoked!"), 2);
    EXPECT_EQ(log.Lines().front().level, Engine::Log::Level::Error);

    // A dispatcher that appears later gets two frames here; an action that had been queued instead
    // of dropped would set ran.
    DispatcherScene live;
    live.Frame();
    live.Frame();
    EXPECT_FALSE(ran);
}

TEST(Dispatcher, OnTheMainThreadBothFormsRunAtOnce) {
    DispatcherScene live;
    EXPECT_TRUE(Dispatcher::IsMainThread());
    int runs = 0;
    Dispatcher::InvokeAsync([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    Dispatcher::Invoke([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Dispatcher::PendingCount(), 0u);
}

TEST(Dispatcher, WorkerActionsRunOnTheMainThreadAtTheNextFrameInOrder) {
    DispatcherScene live;
    const auto mainId = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        EXPECT_FALSE(Dispatcher::IsMainThread());
        for (int i = 0; i < 3; ++i)
            Dispatcher::InvokeAsync([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // The join comes before the frame, so all three actions are queued and the worker is gone when
    // the main thread fills the vectors. That is why they need no lock.
    worker.join();
    EXPECT_TRUE(order.empty());
    live.Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto id : threads) EXPECT_EQ(id, mainId);
}

TEST(Dispatcher, InvokeFromAWorkerWaitsForTheFrame) {
    DispatcherScene live;
    std::atomic<bool> ran{false}, returned{false};
    std::thread worker([&] {
        Dispatcher::Invoke([&] { ran = true; });
        EXPECT_TRUE(ran.load());
        returned = true;
    });
    // The pause only gives the worker time to reach Invoke. On a slow machine the check below
    // still holds, since no frame has run.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(returned.load());  // nothing has run it yet
    // One frame may come before the worker has queued its action, so frames repeat until Invoke
    // has returned.
    while (!returned.load()) {
        live.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
}

TEST(Dispatcher, InvokeFromAWorkerStopsWaitingWhenTheDispatcherGoesAway) {
    auto live = std::make_unique<DispatcherScene>();
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        Dispatcher::Invoke([] {});
        returned = true;
    });
    while (Dispatcher::PendingCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above matters: the action is queued by now, so this ends a wait already begun. An
    // earlier reset could let Invoke find no dispatcher and take the dropping path instead.
    live.reset();  // the scene ends before its next frame
    worker.join();
    EXPECT_TRUE(returned.load());
    EXPECT_FALSE(Dispatcher::InstanceExists());
    // Leave no stale action for the next test's dispatcher.
    DispatcherScene next;
    next.Frame();
}

TEST(Dispatcher, ASecondDispatcherStaysInertAndTheFirstKeepsServing) {
    DispatcherScene live;
    auto& second = live.scene.CreateObject("Second").AddComponent<Dispatcher>();
    EXPECT_EQ(Dispatcher::Instance(), live.dispatcher);
    EXPECT_FALSE(second.enabled());
    // Destroying the inert second one must not clear the registration of the first.
    live.scene.Destroy(second.gameObject());
    live.Frame();
    EXPECT_TRUE(Dispatcher::InstanceExists());
}

TEST(Dispatcher, AFailingActionIsLoggedAndTheOthersStillRun) {
    DispatcherScene live;
    LogCapture log;
    int runs = 0;
    std::thread worker([&] {
        // The failing action goes in first, so the run counted below proves that the drain went on
        // after it.
        Dispatcher::InvokeAsync([] { throw std::runtime_error("boom"); });
        Dispatcher::InvokeAsync([&] { ++runs; });
    });
    worker.join();
    EXPECT_NO_THROW(live.Frame());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count("VOK Center [Dispatcher] - An action failed: boom"), 1);
}

TEST(Dispatcher, ManyWorkersHandingInAtOnceLoseNothing) {
    DispatcherScene live;
    constexpr int kThreads = 8, kEach = 500;
    int runs = 0;  // main thread only
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) Dispatcher::InvokeAsync([&] { ++runs; });
            ++done;
        });
    while (done.load() < kThreads) live.Frame();
    for (auto& w : workers) w.join();
    // The loop can end right after the last worker hands in its final actions, before a frame has
    // drained them. This frame picks up the rest, which brings the total to 8 * 500 = 4000.
    live.Frame();
    EXPECT_EQ(runs, kThreads * kEach);
}

}  // namespace
}  // namespace VokCenterTool

/*
 * Checks the life of a Future: it leaves Pending through Assign, Fail or Process, and its
 * callbacks are then flushed through the dispatcher. On the main thread the flush happens inside
 * the completing call; after Process it is queued from a pool thread and waits for a frame. Tests
 * of the second path therefore wait twice, first for the final state and then for one pending
 * dispatcher action, before they run a frame. The other tests cover callback identity, refused
 * state changes, and completion without a dispatcher.
 */
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "centre/futures/Future.h"
#include "tests/centre/support/DispatcherScene.h"
#include "tests/centre/support/LogCapture.h"

namespace VokCenterTool {
namespace {

using CentreTests::DispatcherScene;

// Catches InvalidOperationError alone, so another exception type escapes and fails the test. The
// fixed text for a call that didn't throw makes the string comparison fail with a readable
// message.
template <class F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (const InvalidOperationError& e) {
        return e.what();
    }
    return "(no failure)";
}

// Polls without sleeping, and tests the condition before the clock, so a condition that already
// holds succeeds even with a zero limit. The predicate may do work of its own, such as running a
// frame, on each pass.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done())
        if (std::chrono::steady_clock::now() > end) return false;
    return true;
}

// A plain function can't capture a local counter, so this one is global and a test has to reset it
// before use.
int gFreeCalls = 0;
void CountFree(IFuture<int>&) {
    ++gFreeCalls;
}

// Gives the duplicate test an object and member function pair, where the same method on two
// objects must count as two callbacks.
struct Listener {
    int calls = 0;
    void Hear(IFuture<int>&) { ++calls; }
};

TEST(Future, AssignOnTheMainThreadRunsSuccessCallbacksAtOnceAndLateOnesToo) {
    DispatcherScene live;
    auto future = Future<int>::Create();
    EXPECT_EQ(future->State(), FutureState::Pending);
    int early = 0, late = 0, errors = 0;
    // Adding the value instead of storing it exposes a repeated call: two runs would give 14, not
    // 7.
    future->OnSuccess([&](IFuture<int>& f) { early += f.Value(); });
    future->Assign(7);
    EXPECT_EQ(early, 7);
    future->OnSuccess([&](IFuture<int>& f) { late += f.Value(); }).OnError([&](IFuture<int>&) { ++errors; });
    EXPECT_EQ(late, 7);
    live.Frame();
    EXPECT_EQ(errors, 0);
    // A flush empties the list, and a callback added after completion runs directly without being
    // stored.
    EXPECT_EQ(future->successCallbackCount(), 0u);
}

TEST(Future, TheSameCallbackRegisteredTwiceRunsOnce) {
    DispatcherScene live;
    gFreeCalls = 0;
    Listener listener, other;
    int lambdaCalls = 0;
    // Wrapping the lambda once gives both registrations copies of one FutureCallback, which
    // compare as the same callback.
    FutureCallback<int> shared = [&](IFuture<int>&) { ++lambdaCalls; };

    auto future = Future<int>::Create();
    future->OnSuccess(&CountFree).OnSuccess(&CountFree);
    future->OnSuccess({&listener, &Listener::Hear}).OnSuccess({&listener, &Listener::Hear});
    future->OnSuccess({&other, &Listener::Hear});  // another target: another callback
    future->OnSuccess(shared).OnSuccess(shared);
    // Two lambdas written apart are two callbacks, even with the same body.
    future->OnSuccess([&](IFuture<int>&) { ++lambdaCalls; });
    future->Assign(1);

    EXPECT_EQ(gFreeCalls, 1);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(other.calls, 1);
    // One call comes from shared, registered twice but kept once, and one from the lambda written
    // separately.
    EXPECT_EQ(lambdaCalls, 2);
}

TEST(Future, OnCompleteBeforeCompletionRunsOnceOnEitherOutcome) {
    for (bool succeed : {true, false}) {
        SCOPED_TRACE(succeed ? "success" : "error");
        DispatcherScene live;
        auto future = Future<int>::Create();
        int completes = 0, successes = 0, errors = 0;
        future->OnComplete([&](IFuture<int>&) { ++completes; })
            .OnSuccess([&](IFuture<int>&) { ++successes; })
            .OnError([&](IFuture<int>&) { ++errors; });
        if (succeed)
            future->Assign(3);
        else
            future->Fail(std::runtime_error("no"));
        live.Frame();
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(successes, succeed ? 1 : 0);
        EXPECT_EQ(errors, succeed ? 0 : 1);
        // Both lists must be empty, including the one for the outcome that didn't happen, so its
        // callbacks are released too.
        EXPECT_EQ(future->errorCallbackCount() + future->successCallbackCount(), 0u);
    }
}

TEST(Future, WrongStateOperationsFailWithTheirMessages) {
    DispatcherScene live;
    auto pending = Future<int>::Create();
    EXPECT_EQ(FailureOf([&] { (void)pending->Value(); }), "value is not available unless state is Success.");
    EXPECT_EQ(FailureOf([&] { (void)pending->Error(); }), "error is not available unless state is Error.");

    // Holds the pool function in its loop, so the future stays in Processing while the three
    // refused calls are tried.
    std::atomic<bool> release{false};
    auto processing = Future<int>::Create();
    processing->Process([&] {
        while (!release.load()) std::this_thread::yield();
        return 1;
    });
    // Process changes the state before it returns, so this needs no wait even if no pool thread
    // has started yet.
    EXPECT_EQ(processing->State(), FutureState::Processing);
    EXPECT_EQ(FailureOf([&] { processing->Process([] { return 2; }); }),
              "Cannot process a future that isn't in the Pending state.");
    EXPECT_EQ(FailureOf([&] { processing->Assign(2); }),
              "Cannot assign a value to a future that isn't in the Pending state.");
    EXPECT_EQ(FailureOf([&] { processing->Fail(std::runtime_error("x")); }),
              "Cannot fail future that isn't in the Pending state.");
    release = true;
    ASSERT_TRUE(WaitFor([&] { return processing->State() == FutureState::Success; }));
    EXPECT_EQ(processing->Value(), 1);  // its own function completed it, not the refused calls
    ASSERT_TRUE(WaitFor([] { return Dispatcher::PendingCount() == 1; }));
    live.Frame();

    auto done = Future<int>::Create();
    done->Assign(5);
    EXPECT_EQ(FailureOf([&] { done->Assign(6); }),
              "Cannot assign a value to a future that isn't in the Pending state.");
    EXPECT_EQ(FailureOf([&] { done->Fail(std::runtime_error("late")); }),
              "Cannot fail future that isn't in the Pending state.");
    EXPECT_EQ(done->Value(), 5);
    EXPECT_EQ(FailureOf([&] { (void)done->Error(); }), "error is not available unless state is Error.");
}

TEST(Future, AFunctionThatThrowsBecomesTheError) {
    DispatcherScene live;
    auto future = Future<std::string>::Create();
    std::string seen;
    future->OnError([&](IFuture<std::string>& f) {
        // The error arrives as an exception pointer; rethrowing it is the way to reach the
        // original type and message.
        try {
            std::rethrow_exception(f.Error());
        } catch (const std::runtime_error& e) {
            seen = e.what();
        }
    });
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    future->Process([]() -> std::string { throw std::runtime_error("download failed"); });
    ASSERT_TRUE(WaitFor([&] { return future->State() == FutureState::Error; }));
    ASSERT_TRUE(WaitFor([] { return Dispatcher::PendingCount() == 1; }));  // the flush, handed in
    EXPECT_EQ(seen, "");                                                   // not before the main thread's frame
    live.Frame();
    EXPECT_EQ(seen, "download failed");
    EXPECT_EQ(FailureOf([&] { (void)future->Value(); }), "value is not available unless state is Success.");
}

TEST(Future, AProcessedResultIsDeliveredOnTheMainThreadAtTheNextFrame) {
    DispatcherScene live;
    const auto mainId = std::this_thread::get_id();
    auto future = Future<int>::Create();
    std::thread::id workerId, callbackId;
    int value = 0;
    future->OnSuccess([&](IFuture<int>& f) {
        callbackId = std::this_thread::get_id();
        value = f.Value();
    });
    future->Process([&] {
        workerId = std::this_thread::get_id();
        return 42;
    });
    ASSERT_TRUE(WaitFor([&] { return future->State() == FutureState::Success; }));
    // The state turns final before the flush is queued. A frame run between the two would find
    // nothing to do, and the value check after it would fail.
    ASSERT_TRUE(WaitFor([] { return Dispatcher::PendingCount() == 1; }));
    EXPECT_EQ(value, 0);
    live.Frame();
    EXPECT_EQ(value, 42);
    EXPECT_EQ(callbackId, mainId);
    EXPECT_NE(workerId, mainId);
}

TEST(Future, ACallbackRegisteredBetweenCompletionAndFlushRunsOnce) {
    DispatcherScene live;
    auto future = Future<int>::Create();
    int before = 0, between = 0;
    future->OnSuccess([&](IFuture<int>&) { ++before; });
    future->Process([] { return 1; });
    ASSERT_TRUE(WaitFor([&] { return future->State() == FutureState::Success; }));
    future->OnSuccess([&](IFuture<int>&) { ++between; });  // sees the final state: runs now
    EXPECT_EQ(between, 1);
    ASSERT_TRUE(WaitFor([] { return Dispatcher::PendingCount() == 1; }));  // the flush, handed in
    // The first frame flushes the callback registered early; the second would show a repeat of
    // either one. The late callback already ran when it was registered, so storing it as well
    // would make it run twice.
    live.Frame();
    live.Frame();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(between, 1);
}

TEST(Future, WithoutADispatcherCompletionSetsTheStateButRunsNoCallbacks) {
    CentreTests::LogCapture log;
    auto future = Future<int>::Create();
    int calls = 0;
    future->OnSuccess([&](IFuture<int>&) { ++calls; });
    future->Assign(9);
    EXPECT_EQ(future->State(), FutureState::Success);
    EXPECT_EQ(future->Value(), 9);
    EXPECT_EQ(calls, 0);
    // The log has one line because completion hands in a single flush, which is dropped; the value
    // and state were set before that.
    EXPECT_EQ(log.Count("No Dispatcher exists in the scene. Actions will not be invoked!"), 1);
}

TEST(Future, AThrowingCallbackStopsTheFlushAndKeepsTheLists) {
    DispatcherScene live;
    auto future = Future<int>::Create();
    int after = 0;
    future->OnSuccess([](IFuture<int>&) { throw std::runtime_error("view gone"); });
    future->OnSuccess([&](IFuture<int>&) { ++after; });
    // Assign runs the flush inline on the main thread, so the callback's exception reaches its
    // caller instead of being logged by a frame.
    EXPECT_THROW(future->Assign(1), std::runtime_error);
    EXPECT_EQ(after, 0);
    // The lists are cleared only after the callbacks have all run, so both entries remain, the one
    // that threw and the one not reached.
    EXPECT_EQ(future->successCallbackCount(), 2u);
}

TEST(Future, ManyFuturesOnThePoolEachDeliverExactlyOnce) {
    DispatcherScene live;
    constexpr int kFutures = 400;
    std::vector<std::shared_ptr<Future<int>>> futures;
    // Callbacks run on the main thread during frames, so plain ints are enough. The vector has its
    // full size from the start, and each callback writes its own slot.
    std::vector<int> calls(kFutures, 0);
    for (int i = 0; i < kFutures; ++i) {
        auto f = Future<int>::Create();
        // Registered before Process, so delivery goes through the queued flush. For i = 3 the
        // value must be 6, which also shows that results don't get mixed up between futures.
        f->OnComplete([&calls, i](IFuture<int>& done) {
            EXPECT_EQ(done.Value(), i * 2);
            ++calls[static_cast<std::size_t>(i)];
        });
        f->Process([i] { return i * 2; });
        futures.push_back(f);
    }
    int delivered = 0;
    // Each pass runs a frame and then recounts from zero, since adding to the previous sum would
    // count earlier deliveries again.
    ASSERT_TRUE(WaitFor([&] {
        live.Frame();
        delivered = 0;
        for (int c : calls) delivered += c;
        return delivered == kFutures;
    }));
    // One more frame gives a stray second delivery the chance to show. The check per slot is
    // needed because a sum of 400 could hide one future delivered twice and another missed.
    live.Frame();
    for (int c : calls) EXPECT_EQ(c, 1);
}

}  // namespace
}  // namespace VokCenterTool

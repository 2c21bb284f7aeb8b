#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/log/Log.h"

using namespace Engine;

namespace {

// Records the frame at which each step of its routines ran.
class Stepper : public Component {
public:
    std::vector<std::string> log;

    Routine FrameSteps() {
        log.push_back("a@" + std::to_string(clock().frameCount()));
        co_await NextFrame{};
        log.push_back("b@" + std::to_string(clock().frameCount()));
        co_await NextFrame{};
        log.push_back("c@" + std::to_string(clock().frameCount()));
    }
    Routine WaitSeconds(double s) {
        co_await Seconds{s};
        log.push_back("done@" + std::to_string(clock().frameCount()));
    }
    Routine Child() {
        log.push_back("child-in");
        co_await NextFrame{};
        log.push_back("child-out");
    }
    Routine Parent() {
        log.push_back("parent-in");
        co_await Child();
        log.push_back("parent-out");
    }
    Routine Instant() {
        ++instantRuns;
        co_return;
    }
    // Children that end at once, then children that wait: the parent goes on after each.
    Routine ManyChildren(int instant, int waiting) {
        for (int i = 0; i < instant; ++i) co_await Instant();
        log.push_back("instant-done");
        for (int i = 0; i < waiting; ++i) co_await Child();
        log.push_back("waited-done");
    }
    int instantRuns = 0;
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine ThrowAfterAFrame() {
        log.push_back("will-throw");
        co_await NextFrame{};
        throw std::runtime_error("host said no");
    }
    Routine ThrowAtOnce() {
        throw std::logic_error("before any wait");
        co_return;
    }
    Routine CatchChild() {
        try {
            co_await ThrowAfterAFrame();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        co_await NextFrame{};
        log.push_back("parent-goes-on");
    }
    Routine ParentOfThrower() {
        co_await ThrowAfterAFrame();
        log.push_back("never");
    }
    Routine HideSelfThenContinue() {
        log.push_back("before");
        gameObject().SetActive(false);  // stops this very routine once it yields
        co_await NextFrame{};
        log.push_back("after");
    }
};

struct RoutineFixture : ::testing::Test {
    Scene scene;
    GameObject& obj = scene.CreateObject("obj");
    Stepper& s = obj.AddComponent<Stepper>();
    // The object and its component are created with the fixture, so they are already in place when
    // the scene is initialised.
    void SetUp() override { scene.Initialise(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Step();
    }
};

TEST_F(RoutineFixture, StartedRoutineRunsToFirstWaitAtOnceAndEachFrameWaitResumesNextFrame) {
    // Moves the counter off 0, so the log shows that the first part runs in the current frame,
    // before another Step().
    scene.Step();  // frame 1
    s.StartRoutine(s.FrameSteps());
    EXPECT_EQ(s.log, (std::vector<std::string>{"a@1"}));
    Steps(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a@1", "b@2", "c@3"}));
    EXPECT_EQ(s.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, ScaledWaitsStretchWithTimeScaleAndFreezeAtZero) {
    scene.clock().SetTimeScale(0.5f);
    s.StartRoutine(s.WaitSeconds(1.0));  // 1 s of game time = 120 frames at half speed
    Steps(119);
    EXPECT_TRUE(s.log.empty());
    scene.Step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"done@120"}));

    s.log.clear();
    scene.clock().SetTimeScale(0.0f);
    s.StartRoutine(s.WaitSeconds(0.1));
    Steps(600);
    EXPECT_TRUE(s.log.empty());
    scene.clock().SetTimeScale(1.0f);
    // The frozen frames must not have used up any of the wait: 0.1 s at 60 frames per second still
    // needs all 6 frames.
    Steps(6);
    EXPECT_EQ(s.log.size(), 1u);
}

TEST_F(RoutineFixture, SecondsOfSixtiethsReachTheirTargetOnTheExactFrame) {
    s.StartRoutine(s.WaitSeconds(2.5));  // begun before frame 1
    // 2.5 s is 150 frames of 1/60 s. Adding up sixtieths is inexact in floating point, so checking
    // frames 149 and 150 catches a wait that ends one frame early or late.
    Steps(149);
    EXPECT_TRUE(s.log.empty());
    scene.Step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"done@150"}));
}

TEST_F(RoutineFixture, AwaitedChildRunsAtOnceAndResumesItsParent) {
    s.StartRoutine(s.Parent());
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent-in", "child-in"}));
    // One step is enough for both: the parent resumes in the same frame in which its child ends,
    // without an extra frame between them.
    scene.Step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent-in", "child-in", "child-out", "parent-out"}));
    EXPECT_EQ(s.runningRoutineCount(), 0u);
}

// Awaiters resume the next routine directly (no tail calls in wasm): a long chain of awaited
// children must not nest a resume per child, or the stack would run out.
TEST_F(RoutineFixture, ALongChainOfAwaitedChildrenKeepsTheStackFlat) {
    s.StartRoutine(s.ManyChildren(200000, 3));
    EXPECT_EQ(s.instantRuns, 200000);
    EXPECT_EQ(s.log, (std::vector<std::string>{"instant-done", "child-in"}));
    Steps(3);
    EXPECT_EQ(s.log, (std::vector<std::string>{"instant-done", "child-in", "child-out", "child-in", "child-out",
                                               "child-in", "child-out", "waited-done"}));
    EXPECT_EQ(s.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, DeactivatingTheObjectOrItsParentStopsRoutines) {
    GameObject& parent = scene.CreateObject("parent");
    obj.SetParent(&parent);
    s.StartRoutine(s.Forever());
    Steps(2);
    // One tick from the start itself and one from each of the two frames.
    EXPECT_EQ(s.log.size(), 3u);
    parent.SetActive(false);
    Steps(3);
    EXPECT_EQ(s.log.size(), 3u);
    EXPECT_EQ(s.runningRoutineCount(), 0u);
    parent.SetActive(true);  // not restarted by itself
    Steps(2);
    EXPECT_EQ(s.log.size(), 3u);
}

TEST_F(RoutineFixture, RoutineThatHidesItsOwnObjectStopsAtItsNextWait) {
    s.StartRoutine(s.HideSelfThenContinue());
    // The object is visible again before the next frame, yet the routine does not come back:
    // hiding it has already ended it.
    obj.SetActive(true);
    Steps(3);
    EXPECT_EQ(s.log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(s.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, StopRoutineAndInactiveStart) {
    auto id = s.StartRoutine(s.Forever());
    s.StopRoutine(id);
    Steps(2);
    // The single tick was written inside StartRoutine(), before the stop could take effect.
    EXPECT_EQ(s.log.size(), 1u);
    obj.SetActive(false);
    // An id of 0 means the routine was not started. The log stays at one entry, so calling
    // Forever() by itself runs none of its body.
    EXPECT_EQ(s.StartRoutine(s.Forever()), 0u);
    EXPECT_EQ(s.log.size(), 1u);
}

TEST_F(RoutineFixture, UntilChecksOncePerFrameFromTheNextFrame) {
    bool flag = true;
    int resumed = 0;
    struct Waiter : Component {
        Routine Run(bool& f, int& r) {
            // The condition refers to the test's own variable, which must stay alive for as long
            // as the routine can be resumed.
            co_await Until{[&f] { return f; }};
            ++r;
        }
    };
    auto& w = obj.AddComponent<Waiter>();
    scene.Step();
    w.StartRoutine(w.Run(flag, resumed));
    EXPECT_EQ(resumed, 0);  // even a true condition waits for the next frame
    scene.Step();
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineFixture, WaitsResumeInTheOrderTheyBegan) {
    std::vector<int> order;
    struct Tagger : Component {
        Routine Run(std::vector<int>& out, int tag) {
            co_await NextFrame{};
            out.push_back(tag);
        }
    };
    auto& a = scene.CreateObject("a").AddComponent<Tagger>();
    auto& b = scene.CreateObject("b").AddComponent<Tagger>();
    scene.Step();
    // The start order differs from the order in which the objects were created, and `b` starts
    // twice around `a`. The result 2, 1, 3 therefore proves that waits are queued by their start,
    // not grouped by object or component.
    b.StartRoutine(b.Run(order, 2));
    a.StartRoutine(a.Run(order, 1));
    b.StartRoutine(b.Run(order, 3));
    scene.Step();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

// Waits of every kind that end in the same frame resume in the order they began, whatever their
// kind; a long sleep begun first still ends on its own frame after shorter ones came and went.
TEST_F(RoutineFixture, WaitsOfEveryKindResumeInTheOrderTheyBegan) {
    std::vector<std::string> order;
    auto tagged = [&](std::string tag, auto wait) -> Routine {
        co_await wait();
        order.push_back(tag + "@" + std::to_string(scene.clock().frameCount()));
    };
    constexpr double kFrame = 1.0 / 60.0;
    scene.Step();  // frame 1
    s.StartRoutine(tagged("long", [] { return Seconds{10 * kFrame}; }));
    s.StartRoutine(tagged("scaled", [] { return Seconds{2 * kFrame}; }));
    s.StartRoutine(tagged("until", [this] { return Until{[this] { return scene.clock().frameCount() >= 3; }}; }));
    s.StartRoutine(tagged("unscaled", [] { return SecondsRealtime{2 * kFrame}; }));
    const auto stopped = s.StartRoutine(tagged("stopped", [] { return Seconds{2 * kFrame}; }));
    scene.Step();  // frame 2
    s.StopRoutine(stopped);
    s.StartRoutine(tagged("frame", [] { return NextFrame{}; }));
    s.StartRoutine(tagged("scaled-later", [] { return Seconds{kFrame}; }));
    Steps(9);  // frames 3 to 11
    EXPECT_EQ(order,
              (std::vector<std::string>{"scaled@3", "until@3", "unscaled@3", "frame@3", "scaled-later@3", "long@11"}));
    EXPECT_EQ(scene.scheduler().waitingCount(), 0u);
}

// In the routine phase a routine sees what those resumed before it did: waits it stopped (a
// sleep looked at before it ran, a frame wait after it) do not resume, one it started waits for
// the next frame, and a condition checked after the change holds at once while one checked
// before it holds a frame later.
TEST_F(RoutineFixture, WhatTheRoutinePhaseChangesIsSeenInWaitOrder) {
    std::vector<std::string> log;
    bool flag = false;
    auto note = [&](const std::string& what) {
        log.push_back(what + "@" + std::to_string(scene.clock().frameCount()));
    };
    auto untilFlag = [&](std::string tag) -> Routine {
        co_await Until{[&flag] { return flag; }};
        note(tag);
    };
    auto sleep = [&](std::string tag, double seconds) -> Routine {
        co_await Seconds{seconds};
        note(tag);
    };
    auto afterAFrame = [&](std::string tag) -> Routine {
        co_await NextFrame{};
        note(tag);
    };
    std::vector<std::uint64_t> victims;
    auto changer = [&]() -> Routine {
        co_await NextFrame{};
        note("changer");
        flag = true;
        for (std::uint64_t id : victims) s.StopRoutine(id);
        s.StartRoutine(afterAFrame("started"));
    };
    scene.Step();  // frame 1
    victims.push_back(s.StartRoutine(sleep("sleeper", 10)));
    s.StartRoutine(untilFlag("checked-before"));
    s.StartRoutine(sleep("soon", 1.0 / 60));
    s.StartRoutine(changer());
    victims.push_back(s.StartRoutine(afterAFrame("victim")));
    s.StartRoutine(untilFlag("checked-after"));
    Steps(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"soon@2", "changer@2", "checked-after@2", "checked-before@3", "started@3"}));
    EXPECT_EQ(s.runningRoutineCount(), 0u);
    EXPECT_EQ(scene.scheduler().waitingCount(), 0u);
}

// A routine that throws is logged with its component and ends alone; the frame loop, the other
// routines of the same component and a parent that catches all go on.
TEST_F(RoutineFixture, AnExceptionEndsItsRoutineOnlyAndIsLoggedWithItsComponent) {
    std::vector<std::string> errors;
    Log::Sink old = Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    s.StartRoutine(s.Forever());
    s.StartRoutine(s.ThrowAfterAFrame());
    s.StartRoutine(s.ThrowAtOnce());
    s.StartRoutine(s.ThrowAtOnce());
    // Both ThrowAtOnce() routines ended inside StartRoutine(), which did not let the exception
    // out. Forever() and ThrowAfterAFrame() are still waiting.
    EXPECT_EQ(s.runningRoutineCount(), 2u);
    Steps(3);
    s.StartRoutine(s.CatchChild());
    s.StartRoutine(s.ParentOfThrower());
    Steps(3);
    // Restored before the checks because the sink refers to the local `errors`, and a failed
    // ASSERT leaves the function at once.
    Log::SetSink(old);

    // One tick at the start plus one for each of the 3 + 3 frames, so the failures around it cost
    // this routine no frame.
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "tick"), 7);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "caught host said no"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "parent-goes-on"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "never"), 0);
    EXPECT_EQ(s.runningRoutineCount(), 1u);  // Forever
    // Two errors come from ThrowAtOnce(), one from ThrowAfterAFrame() and one from
    // ParentOfThrower(). The exception caught in CatchChild() is not logged.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0],
              "Routine of (anonymous namespace)::Stepper on \"obj\" stopped by std::logic_error: before any wait");
    EXPECT_EQ(errors[2],
              "Routine of (anonymous namespace)::Stepper on \"obj\" stopped by std::runtime_error: host said no");
    EXPECT_EQ(errors[3], errors[2]);  // the uncaught child ended its parent
}

// A condition that throws ends its routine in the same way.
TEST_F(RoutineFixture, AThrowingConditionEndsItsRoutine) {
    Log::Sink old = Log::SetSink([](Log::Level, std::string_view) {});
    int checks = 0;
    // A coroutine lambda keeps its captures in the closure object, not in the coroutine's own
    // frame. The closure needs a name that lives through all the steps; called as a temporary, it
    // would leave the captures dangling.
    auto routine = [&]() -> Routine {
        co_await Until{[&] {
            // The condition is first checked in frame 1 and throws in frame 2. The count staying
            // at 2 after four frames shows that it is not asked again.
            if (++checks == 2) throw std::runtime_error("bad condition");
            return false;
        }};
    };
    s.StartRoutine(routine());
    s.StartRoutine(s.Forever());
    Steps(4);
    Log::SetSink(old);
    EXPECT_EQ(checks, 2);
    // Only Forever() is left, so the throwing condition did not stop the other routine of the
    // component.
    EXPECT_EQ(s.runningRoutineCount(), 1u);
}

}  // namespace

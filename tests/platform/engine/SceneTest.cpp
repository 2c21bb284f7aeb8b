/*
 * Checks the scene's life cycle through components that write their hook calls into one event log,
 * which the tests compare with the exact expected order. The log is reached through a global
 * pointer, set for the length of a test, so components need no reference to it. Most tests build
 * objects, call Initialise() and then drive frames with Step(), clearing the log where only later
 * events matter. Separate tests at the end cover transforms, the random source and the clock.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Registry.h"
#include "platform/engine/core/Scene.h"

using namespace Engine;

namespace {

// Where Hooks and TestRegistry write; while it is null they record nothing.
std::vector<std::string>* g_events = nullptr;

// Logs each hook as "tag.Hook", so events of several components can be told apart in one log.
class Hooks : public Component {
public:
    explicit Hooks(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { Record(tag_ + ".Awake"); }
    void OnEnable() override { Record(tag_ + ".OnEnable"); }
    void OnDisable() override { Record(tag_ + ".OnDisable"); }
    void Start() override { Record(tag_ + ".Start"); }
    void Update() override { Record(tag_ + ".Update"); }
    void OnDestroy() override { Record(tag_ + ".OnDestroy"); }

private:
    void Record(std::string e) {
        if (g_events) g_events->push_back(std::move(e));
    }
    std::string tag_;
};

class Target : public Component {};

// Its slot is static and so shared by every scene in the process. Fill() looks the target up with
// FindSingle, so a scene holding this registry needs exactly one Target when it is filled.
class TestRegistry : public Registry {
public:
    static inline Target* slot = nullptr;
    void Fill(Scene& scene) override {
        slot = &scene.FindSingle<Target>();
        if (g_events) g_events->push_back("Registry.Fill");
    }
    void Clear() override { slot = nullptr; }
};

// The scene is a member, so it is destroyed after TearDown() has cleared the pointer, and hooks
// run by that destruction leave no events.
struct SceneFixture : ::testing::Test {
    std::vector<std::string> events;
    Scene scene;
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }  // no test after this one writes into its log
};

TEST_F(SceneFixture, RegistriesFillBeforeAnyAwakeAndStartsPrecedeUpdates) {
    scene.CreateObject("a").AddComponent<Hooks>("a");
    scene.CreateObject("reg").AddComponent<TestRegistry>();
    scene.CreateObject("t").AddComponent<Target>();
    scene.Initialise();
    // The registry belongs to the second object, yet it fills before the first object's Awake:
    // filling is a pass of its own, not part of the creation order.
    EXPECT_EQ(events, (std::vector<std::string>{"Registry.Fill", "a.Awake", "a.OnEnable"}));
    ASSERT_NE(TestRegistry::slot, nullptr);
    scene.Step();
    // Start and the first Update come in the same Step, next to each other at the end of the log.
    EXPECT_EQ(events.back(), "a.Update");
    EXPECT_EQ(events[events.size() - 2], "a.Start");
}

// A slot never outlives its scene, and a scene that goes after a newer one has filled the slots
// leaves the newer one's slots alone.
TEST(RegistrySlots, AreClearedWhenTheirSceneGoesButNotWhenAnOlderOneDoes) {
    auto build = [] {
        auto scene = std::make_unique<Scene>();
        scene->CreateObject("reg").AddComponent<TestRegistry>();
        scene->CreateObject("t").AddComponent<Target>();
        scene->Initialise();
        return scene;
    };
    auto first = build();
    ASSERT_NE(TestRegistry::slot, nullptr);
    first.reset();
    EXPECT_EQ(TestRegistry::slot, nullptr);

    auto older = build();
    auto newer = build();
    Target* newerTarget = TestRegistry::slot;
    // The slot now holds the newer scene's target, so the older scene's registry must not clear it
    // on the way out.
    older.reset();
    EXPECT_EQ(TestRegistry::slot, newerTarget);
    newer.reset();
    EXPECT_EQ(TestRegistry::slot, nullptr);

    // A registry destroyed with its object during play lets go of its slots at once.
    auto scene = build();
    // Destroy only queues the object; the Step that follows carries it out and clears the slot.
    scene->Destroy(scene->FindAll<TestRegistry>().front()->gameObject());
    scene->Step();
    EXPECT_EQ(TestRegistry::slot, nullptr);
}

TEST_F(SceneFixture, EnableHooksFollowActivationInTheHierarchy) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    child.AddComponent<Hooks>("c");
    scene.Initialise();
    events.clear();

    child.SetActive(false);
    root.SetActive(false);  // child already inactive: nothing more
    child.SetActive(true);  // still inactive in the hierarchy
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
    // The child's own flag was set back to true while the root was off, so turning the root on is
    // enough to enable it.
    root.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    EXPECT_TRUE(child.activeInHierarchy());

    // Reparenting under an inactive object disables too.
    GameObject& parked = scene.CreateObject("parked");
    parked.SetActive(false);
    events.clear();
    child.SetParent(&parked);
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(SceneFixture, ComponentOnInactiveObjectStartsOnlyOnceActivated) {
    GameObject& obj = scene.CreateObject("obj");
    obj.AddComponent<Hooks>("h");
    obj.SetActive(false);
    scene.Initialise();
    scene.Step();
    // Awake does not wait for activation; OnEnable, Start and Update do.
    EXPECT_EQ(events, (std::vector<std::string>{"h.Awake"}));
    obj.SetActive(true);
    scene.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update"}));
}

TEST_F(SceneFixture, DestroyRunsHooksAtFrameEnd) {
    GameObject& obj = scene.CreateObject("obj");
    obj.AddComponent<Hooks>("h");
    scene.Initialise();
    scene.Step();
    events.clear();
    scene.Destroy(obj);
    EXPECT_TRUE(events.empty());
    scene.Step();
    // The object still gets its Update in the frame it was queued in, and only then is disabled
    // and destroyed.
    EXPECT_EQ(events, (std::vector<std::string>{"h.Update", "h.OnDisable", "h.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

// Runs `act` in its Update once, when armed.
class Actor : public Hooks {
public:
    using Hooks::Hooks;
    std::function<void()> act;

protected:
    void Update() override {
        Hooks::Update();
        // Empties act before calling it, so the action runs once and may itself arm a new one for
        // a later Update.
        if (act) std::exchange(act, nullptr)();
    }
};

TEST_F(SceneFixture, AnUpdateThatTurnsOthersOnOrOffReachesThoseAheadAtOnceAndThoseBehindNextFrame) {
    auto& a = scene.CreateObject("a").AddComponent<Hooks>("a");
    auto& b = scene.CreateObject("b").AddComponent<Actor>("b");
    auto& c = scene.CreateObject("c").AddComponent<Hooks>("c");
    auto& d = scene.CreateObject("d").AddComponent<Hooks>("d");
    scene.Initialise();
    scene.Step();
    // One is switched off by its component and the other by its object, so both ways are covered.
    // The Step after it lets a frame pass with both off.
    a.SetEnabled(false);
    d.gameObject().SetActive(false);
    scene.Step();
    events.clear();
    b.act = [&] {
        a.SetEnabled(true);              // behind: from the next frame
        d.gameObject().SetActive(true);  // ahead: in this one
        c.SetEnabled(false);             // ahead, off again within the frame
        c.SetEnabled(true);
        c.gameObject().SetActive(false);
    };
    scene.Step();
    // Enable hooks run inside the calls, in call order, before b's Update returns. Then d, still
    // ahead, updates in this frame; a has missed its turn, and c ended up inactive. No Start shows
    // up because all four had started in the first Step.
    EXPECT_EQ(events, (std::vector<std::string>{"b.Update", "a.OnEnable", "d.OnEnable", "c.OnDisable", "c.OnEnable",
                                                "c.OnDisable", "d.Update"}));
    events.clear();
    scene.Destroy(b.gameObject());
    c.gameObject().SetActive(true);
    scene.Step();
    // Updates keep the creation order a, b, c, d although a and c were switched on again later,
    // and b still updates before its queued destruction.
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnEnable", "a.Update", "b.Update", "c.Update", "d.Update",
                                                "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(SceneFixture, FindSingleFailsLoudlyUnlessExactlyOne) {
    EXPECT_THROW(scene.FindSingle<Target>(), std::logic_error);
    scene.CreateObject("a").AddComponent<Target>();
    EXPECT_NO_THROW(scene.FindSingle<Target>());
    scene.CreateObject("b").AddComponent<Target>();
    try {
        scene.FindSingle<Target>();
        FAIL();
    } catch (const std::logic_error& e) {
        // With no target and with two the call throws; the message gives the count, which tells
        // the two cases apart.
        EXPECT_NE(std::string(e.what()).find("found 2"), std::string::npos);
    }
}

TEST_F(SceneFixture, TemplateBuildsAFreshTreeWokenTogether) {
    scene.Initialise();
    Template tpl("Ring", [](GameObject& root) {
        root.AddComponent<Hooks>("root");
        root.scene().CreateObject("part", &root).AddComponent<Hooks>("part");
    });
    // The scene is already initialised, so the copies wake inside Instantiate and the log fills
    // without a Step.
    GameObject& a = scene.Instantiate(tpl);
    GameObject& b = scene.Instantiate(tpl);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Ring");
    ASSERT_NE(a.Find("part"), nullptr);
    EXPECT_NE(a.Find("part"), b.Find("part"));
    // Both components of one copy are built before either wakes.
    EXPECT_EQ(events[0], "root.Awake");
    EXPECT_EQ(events[2], "part.Awake");
}

TEST(TransformTest, WorldPositionOfAChildTurnedUnderATurnedParent) {
    Scene scene;
    GameObject& tower = scene.CreateObject("tower");
    GameObject& ring = scene.CreateObject("ring", &tower);
    GameObject& section = scene.CreateObject("section", &ring);
    GameObject& detector = scene.CreateObject("detector", &section);
    tower.transform().SetLocalEulerAngles({0, 90, 0});
    ring.transform().localPosition = {0, 0.45f, 0};
    section.transform().SetLocalEulerAngles({-90, 0, 180});
    detector.transform().localPosition = {0, 1, 0};  // along the section's up before it is stood up

    // Section stood up by -90 about x and turned 180 about z: its local +y points to world +z...
    // then the tower's 90° about y carries +z to +x.
    Vector3 p = detector.transform().position();
    // The detector's (0, 1, 0) becomes (0, 0, 1) in the ring and (1, 0, 0) after the tower's turn.
    // The ring's 0.45 lies along the turning axis, so it passes through as y unchanged.
    EXPECT_NEAR(p.x, 1.0f, 1e-5);
    EXPECT_NEAR(p.y, 0.45f, 1e-5);
    EXPECT_NEAR(p.z, 0.0f, 1e-5);

    // Detaching keeps the world placement.
    detector.SetParent(nullptr);
    Vector3 q = detector.transform().position();
    EXPECT_NEAR(q.x, 1.0f, 1e-5);
    EXPECT_NEAR(q.y, 0.45f, 1e-5);
}

TEST(RandomTest, SeededSourceRepeatsAndStaysInRange) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        float f = a.Value();
        // Drawn only to keep b level with a; without it the next Range() calls would compare
        // different places in the sequence.
        b.Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(ClockTest, DeltaTimeIsScaledAndStallsAreClamped) {
    Clock c;
    c.SetTimeScale(0.25f);
    c.Advance(0.04);
    // 0.04 s at a time scale of 0.25 gives 0.01 s of game time, while the unscaled value stays at
    // 0.04.
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.04f);
    c.Advance(5.0);
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), static_cast<float>(Clock::kMaxFrame));
    // A clamped stall still counts as one frame, so two Advance calls make two.
    EXPECT_EQ(c.frameCount(), 2);
}

}  // namespace

namespace {

// Queues parent and child separately, so the child could be reached twice: through its parent and
// by its own entry.
TEST(SceneDestroyTest, AChildQueuedAfterItsParentIsDestroyedOnce) {
    std::vector<std::string> events;
    g_events = &events;
    {
        Scene scene;
        GameObject& parent = scene.CreateObject("Parent");
        GameObject& child = scene.CreateObject("Child", &parent);
        child.AddComponent<Hooks>("child");
        scene.Initialise();
        scene.Step();
        events.clear();
        scene.Destroy(parent);
        scene.Destroy(child);  // already going with its parent
        scene.Step();
        EXPECT_EQ(std::count(events.begin(), events.end(), "child.OnDestroy"), 1);
        EXPECT_EQ(scene.objectCount(), 0u);
    }
    // Reset only after the inner block has destroyed the scene, while the log is still alive, so
    // hooks run by that destruction have a valid place to write.
    g_events = nullptr;
}

}  // namespace

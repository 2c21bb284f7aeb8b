/*
 * Checks that a scene in full use makes no heap allocations once it has warmed up. The test builds
 * a scene with UI, a looping animation, particles and sounds; a driver component changes values in
 * each Update, while a lambda feeds pointer input and steps the scene. After the warm-up frames, a
 * probe allocation shows whether the shared counter is live, and the test skips if it is not.
 * Otherwise the counter is read on both sides of a longer run of frames, and the closing checks
 * show that clicks, particles and playback were really going on.
 */
#include <atomic>
#include <charconv>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace TestAllocations {
extern std::atomic<std::size_t> count;
}

using namespace Engine;

namespace {

// Drives every model the way the game does each frame: a countdown label and fill, a mixer
// parameter, a tint, taps on a button, looping clips, particles and sounds.
class FrameDriver : public Component {
public:
    // These pointers are borrowed and Update uses them without a null check, so they must be set
    // before the first Step.
    Text* label = nullptr;
    Image* circle = nullptr;
    AudioMixer* mixer = nullptr;
    Material* particlesMaterial = nullptr;
    AudioSource* sfx = nullptr;
    std::shared_ptr<const AudioClip> thud;
    float remaining = 10;

protected:
    void Update() override {
        remaining -= clock().deltaTime();
        // Wrapping by 10 keeps the countdown running for as many frames as the test needs.
        if (remaining < 0) remaining += 10;
        // Formatting into a stack buffer keeps the driver itself off the heap, so that a count
        // above zero points to the engine.
        char buf[16];
        // Cutting off the fraction and adding 1 makes the label count from 10 down to 1: 9.4 shows
        // 10 and 0.3 shows 1.
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int>(remaining) + 1);
        // to_chars writes no terminating zero, so the length has to come from r.ptr.
        label->SetText({buf, static_cast<std::size_t>(r.ptr - buf)});
        circle->SetFillAmount(remaining * 0.125f);
        mixer->SetFloat("sfxVol", remaining > 5 ? 6.0f : -80.0f);
        particlesMaterial->SetColor(Material::kTintColor, {remaining / 10, 0, 0, 1});
        if (clock().frameCount() % 7 == 0) sfx->PlayOneShot(thud);
    }
};

TEST(FrameAllocations, SteadyStateFramesDoNotAllocate) {
    Scene scene;
    scene.input().SetScreenSize({540, 960});

    GameObject& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    canvasObj.AddComponent<RectTransform>();
    canvasObj.AddComponent<CanvasScaler>();
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();

    GameObject& buttonObj = scene.CreateObject("button", &canvasObj);
    buttonObj.AddComponent<RectTransform>().sizeDelta = {400, 200};
    buttonObj.AddComponent<Image>();
    int clicks = 0;
    buttonObj.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    GameObject& labelObj = scene.CreateObject("label", &buttonObj);
    labelObj.AddComponent<RectTransform>().Stretch();
    auto& label = labelObj.AddComponent<Text>();

    GameObject& listObj = scene.CreateObject("list", &canvasObj);
    listObj.AddComponent<RectTransform>().sizeDelta = {600, 800};
    listObj.AddComponent<LayoutGroup>().spacing = 4;
    for (int i = 0; i < 5; ++i) {
        GameObject& item = scene.CreateObject("item", &listObj);
        item.AddComponent<RectTransform>().sizeDelta = {100, 50};
        item.AddComponent<Image>();
    }
    auto& circle = scene.CreateObject("circle", &canvasObj).AddComponent<Image>();

    GameObject& gem = scene.CreateObject("gem");
    auto loop = std::make_shared<AnimationClip>("gemLoop", 1.0f, true);
    loop->SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, 0, 1, 0.2f));
    loop->SetCurve("", AnimatedProperty::ColorG, AnimationCurve::Linear(0, 0, 1, 1));
    gem.AddComponent<Renderer>().SetSharedMaterial(std::make_shared<Material>("gem"));
    auto& player = gem.AddComponent<AnimationPlayer>();
    player.defaultClip = loop;
    player.playAutomatically = true;

    auto& splash = scene.CreateObject("splash").AddComponent<ParticleSystem>();
    splash.loop = true;
    splash.rateOverTime = 60;
    // The cap bounds the number of live particles, so their storage need not keep growing after
    // the warm-up.
    splash.maxParticles = 50;

    auto& music = scene.CreateObject("music").AddComponent<AudioSource>();
    music.clip = std::make_shared<AudioClip>("music", 3.0);
    music.loop = true;
    music.playOnAwake = true;
    auto& sfx = scene.CreateObject("sfx").AddComponent<AudioSource>();

    AudioMixer mixer;
    mixer.ExposeParameter("sfxVol", 6);
    Material particles("particles");
    particles.SetColor(Material::kTintColor, Color::White());

    auto& driver = scene.CreateObject("driver").AddComponent<FrameDriver>();
    driver.label = &label;
    driver.circle = &circle;
    driver.mixer = &mixer;
    driver.particlesMaterial = &particles;
    driver.sfx = &sfx;
    // Made once here and shared, so playing the sound during the measured frames needs no new
    // clip.
    driver.thud = std::make_shared<AudioClip>("thud", 0.3);

    // Taps at the button's centre, then a drag across it, in a cycle of 12 frames.
    auto frame = [&](int i) {
        int phase = i % 12;
        // Half of the 540 by 960 screen set above.
        Vector2 centre{270, 480};
        // The pointer is down in phases 0 to 2 for the tap, up in 3 and 4, down in 5 to 9 for the
        // drag, and up in 10 and 11.
        bool down = phase < 3 || (phase >= 5 && phase < 10);
        // The drag starts at the centre in phase 5 and moves 10 units per frame, so x is 310 in
        // phase 9 and 320 at the release in phase 10.
        Vector2 at = phase >= 5 ? Vector2{centre.x + 10.0f * static_cast<float>(phase - 5), centre.y} : centre;
        scene.input().SetPointer(down, at);
        scene.Step();
    };
    scene.Initialise();
    // 240 frames are 20 whole cycles, so the measured run starts at phase 0 with the pointer up.
    for (int i = 0; i < 240; ++i) frame(i);  // warm: pools, capacities, first layouts

    std::size_t before = TestAllocations::count.load();
    ::operator delete(::operator new(16));  // a direct call, which the compiler may not elide
    // If the count has not moved, allocations are not passing through this counter, and a result
    // of zero below would prove nothing.
    if (TestAllocations::count.load() == before) GTEST_SKIP() << "another allocation counter is installed";

    int clicksBefore = clicks;
    // Read again so that the probe allocation is not counted.
    before = TestAllocations::count.load();
    for (int i = 240; i < 840; ++i) frame(i);
    // The difference is taken before the checks below, since the test framework may allocate too.
    std::size_t allocations = TestAllocations::count.load() - before;

    EXPECT_EQ(allocations, 0u) << "heap allocations in 600 steady frames";
    // 600 frames hold 50 cycles of 12, so this is one click per cycle although each cycle has two
    // presses.
    EXPECT_EQ(clicks - clicksBefore, 50);  // the taps really went through the event system
    EXPECT_GT(splash.particleCount(), 0);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(player.IsPlaying());
}

}  // namespace

/*
 * Runs the desktop window loop from end to end on a virtual display. A test builds a scene, lets
 * Run play it for a set number of frames, and then checks the screenshot or the values gathered by
 * listeners and hooks. Input tests push SDL events from the afterFrame hook, so a later frame
 * handles them. Screenshots and mouse events count rows from the top in window pixels, while
 * anchors count from the bottom in fractions of the parent, so the expected regions are flipped
 * vertically.
 */
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/desktop/RunWindow.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/desktop/support/PngImage.h"
#include "tests/desktop/support/XvfbDisplay.h"

namespace {

using DesktopTest::PngImage;
using DesktopTest::Rgb;

// Counts the back key as the game would see it.
class BackCounter : public Engine::Component {
public:
    int backs = 0;

protected:
    void Update() override {
        // Adds one for each update that sees the key pressed, so a press reported over two frames
        // would count twice.
        if (scene().input().backPressed()) ++backs;
    }
};

// Turns its object about the vertical axis, so consecutive frames differ.
class Spinner : public Engine::Component {
protected:
    void Update() override {
        // The angle comes from the scene's clock: at 1/60 s per step it grows by 90 / 60 = 1.5 per
        // frame, whatever the speed of the machine.
        transform().localRotation = Engine::Quaternion::Euler(20, static_cast<float>(clock().time()) * 90.0f, 0);
    }
};

// GoogleTest makes a new fixture object for each test, so each gets its own display, started
// before SetUp and stopped after TearDown. Process id and test name in the folder's name keep
// parallel runs apart.
class RunWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display_.ok()) GTEST_SKIP() << display_.reason();
        dir_ =
            std::filesystem::temp_directory_path() / ("desktop-window-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dir_, ec);
    }

    // The fixed step ties scene time to the frame count, so the same number of frames gives the
    // same picture. The window size is left at its default, which the tests expect to be 540×960.
    Desktop::DesktopOptions Options(int frames, const std::string& shot) {
        Desktop::DesktopOptions o;
        o.frames = frames;
        o.screenshotPath = (dir_ / shot).string();
        o.fixedStep = 1.0 / 60.0;
        o.audio = false;
        return o;
    }

    // Uses EXPECT because ASSERT needs a function that returns void. If loading fails, the
    // returned picture is empty and its counts are 0. Options and hooks are taken by value, so a
    // caller can change its own and run again.
    PngImage Run(Engine::Scene& scene, Desktop::DesktopOptions o, Desktop::FrameHooks hooks = {}) {
        EXPECT_EQ(Desktop::RunWindow(scene, o, std::move(hooks)), 0);
        PngImage img;
        EXPECT_TRUE(img.Load(o.screenshotPath)) << o.screenshotPath;
        return img;
    }

    // A canvas laid out for 1080×1920, as the game's is.
    Engine::GameObject& Canvas(Engine::Scene& scene) {
        Engine::GameObject& c = scene.CreateObject("Canvas");
        c.AddComponent<Engine::Canvas>();
        c.AddComponent<Engine::CanvasScaler>();
        return c;
    }
    Engine::GameObject& Element(Engine::Scene& scene, Engine::GameObject& parent, Engine::Vector2 min,
                                Engine::Vector2 max) {
        Engine::GameObject& o = scene.CreateObject("Element", &parent);
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(min, max);
        // With no extra size the element fills its anchors' rectangle exactly, which lets tests
        // work out pixel regions from the fractions.
        rt.sizeDelta = {0, 0};
        return o;
    }

    DesktopTest::XvfbDisplay display_;
    std::filesystem::path dir_;
};

TEST_F(RunWindowTest, ImagesAndTextsAreDrawnWhereTheirElementsAre) {
    Engine::Scene scene;
    Engine::GameObject& canvas = Canvas(scene);
    Element(scene, canvas, {0, 0.5f}, {1, 1}).AddComponent<Engine::Image>().color = {1, 0, 0, 1};
    // In a 540×960 picture this is columns 135 to 405 and, flipped, rows 960 × 0.7 = 672 to 960 ×
    // 0.9 = 864.
    Engine::GameObject& label = Element(scene, canvas, {0.25f, 0.1f}, {0.75f, 0.3f});
    auto& text = label.AddComponent<Engine::Text>();
    text.SetText("关卡 12");
    text.fontSize = 80;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    PngImage img = Run(scene, Options(3, "ui.png"));
    ASSERT_EQ(img.width(), 540);
    ASSERT_EQ(img.height(), 960);
    // Top half red, bottom half not.
    EXPECT_GT(img.Count(0, 0, 540, 480, PngImage::Reddish), 540 * 480 * 95 / 100);
    EXPECT_EQ(img.Count(0, 480, 540, 960, PngImage::Reddish), 0);
    // The label's white pixels lie inside its rectangle (bottom 10-30 %, middle half).
    int inside = img.Count(135, 672, 405, 864, PngImage::Whitish);
    EXPECT_GT(inside, 400);
    // Subtracting the label's rectangle from the whole lower half shows that no glyph pixel spills
    // outside it.
    EXPECT_EQ(img.Count(0, 480, 540, 960, PngImage::Whitish) - inside, 0);
}

TEST_F(RunWindowTest, LetterboxKeepsThePortraitProportions) {
    Engine::Scene scene;
    Element(scene, Canvas(scene), {0, 0}, {1, 1}).AddComponent<Engine::Image>().color = {0, 0.8f, 0, 1};
    Desktop::DesktopOptions o = Options(2, "box.png");
    o.windowWidth = 800;
    o.windowHeight = 800;
    PngImage img = Run(scene, o);
    ASSERT_EQ(img.width(), 800);
    // 540×960 scaled into 800×800 is 450×800, centred: bars of 175 pixels.
    EXPECT_EQ(img.Count(0, 0, 174, 800, PngImage::Black), 174 * 800);
    // The picture covers columns 175 to 624. Columns 174 and 625 beside it are left out of the bar
    // checks, so rounding at the edge does not decide the result.
    EXPECT_EQ(img.Count(626, 0, 800, 800, PngImage::Black), 174 * 800);
    EXPECT_GT(img.Count(176, 0, 624, 800, PngImage::Greenish), 448 * 800 * 99 / 100);
}

TEST_F(RunWindowTest, FilledImageShowsOnlyItsAmount) {
    Engine::Scene scene;
    Engine::GameObject& canvas = Canvas(scene);
    auto& circle = Element(scene, canvas, {0, 0.25f}, {1, 0.75f}).AddComponent<Engine::Image>();
    circle.color = {1, 0, 0, 1};
    circle.type = Engine::Image::Type::Filled;
    circle.fillMethod = Engine::Image::FillMethod::Radial360;
    circle.SetFillAmount(0.25f);
    PngImage img = Run(scene, Options(2, "fill.png"));
    int red = img.Count(PngImage::Reddish);
    // The element is 540×480, so a quarter is 64800 pixels, give or take 5184. Together with the
    // next check this leaves little room for red in the upper left, which has no check of its own.
    EXPECT_NEAR(red, 540 * 480 / 4, 540 * 480 / 50);
    // Clockwise from the bottom: the lower-left quarter of the rectangle.
    EXPECT_GT(img.Count(0, 480, 270, 720, PngImage::Reddish), 270 * 240 * 95 / 100);
    EXPECT_EQ(img.Count(270, 240, 540, 720, PngImage::Reddish), 0);
}

TEST_F(RunWindowTest, PlayFieldShowsRenderersInTheirColoursFromTheCamera) {
    Engine::Scene scene;
    Engine::GameObject& cam = scene.CreateObject("Camera");
    cam.transform().localPosition = {0, 0, -6};
    // A grey of about 26 per channel counts as neither Reddish nor Bluish, so the background adds
    // nothing to the counts.
    cam.AddComponent<Engine::Camera>().backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    auto box = [&](float x, Engine::Color c) {
        Engine::GameObject& o = scene.CreateObject("Box");
        o.transform().localPosition = {x, 0, 0};
        auto& r = o.AddComponent<Engine::Renderer>();
        r.mesh = "box";
        r.SetSharedMaterial(std::make_shared<Engine::Material>("m", c));
    };
    box(-1.2f, {1, 0, 0, 1});
    box(1.2f, {0, 0, 1, 1});
    PngImage img = Run(scene, Options(2, "world.png"));
    // The camera looks along +z, so x grows to the right: red on the left, blue on the right.
    EXPECT_GT(img.Count(0, 0, 270, 960, PngImage::Reddish), 3000);
    EXPECT_EQ(img.Count(270, 0, 540, 960, PngImage::Reddish), 0);
    EXPECT_GT(img.Count(270, 0, 540, 960, PngImage::Bluish), 3000);
    EXPECT_EQ(img.Count(0, 0, 270, 960, PngImage::Bluish), 0);
}

TEST_F(RunWindowTest, ASpinningObjectChangesItsRegionBetweenFrames) {
    // Builds a fresh scene for each shot, so both start from the same state and differ by the
    // number of frames alone.
    auto shot = [&](int frames, const std::string& name) {
        Engine::Scene scene;
        Engine::GameObject& o = scene.CreateObject("Ring");
        auto& r = o.AddComponent<Engine::Renderer>();
        r.mesh = "gun";  // not round: turning it changes its outline
        r.SetSharedMaterial(std::make_shared<Engine::Material>("m", Engine::Color{0.9f, 0.6f, 0.1f, 1}));
        o.transform().localScale = {3, 3, 3};
        o.AddComponent<Spinner>();
        return Run(scene, Options(frames, name));
    };
    // 30 frames apart, the object has turned 30 × 1.5 = 45 further in the second shot.
    PngImage a = shot(10, "a.png"), b = shot(40, "b.png");
    EXPECT_GT(a.Differences(b, 0, 200, 540, 760), 2000);
    // Differences gives -1 for unlike sizes, so an exact 0 also proves that the pictures are the
    // same size.
    EXPECT_EQ(a.Differences(b, 0, 0, 540, 60), 0);  // the empty sky stays the same
}

TEST_F(RunWindowTest, PressesAndTheBackKeyReachTheGameThroughTheLetterbox) {
    Engine::Scene scene;
    scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    auto& backs = scene.CreateObject("Back").AddComponent<BackCounter>();
    Engine::GameObject& canvas = Canvas(scene);
    // A button over the top-left quarter of the game's screen.
    Engine::GameObject& b = Element(scene, canvas, {0, 0.5f}, {0.5f, 1});
    b.AddComponent<Engine::Image>();
    auto& button = b.AddComponent<Engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Desktop::DesktopOptions o = Options(12, "input.png");
    o.windowWidth = 800;
    o.windowHeight = 800;  // game picture 450×800 at x 175
    // Takes window pixels, bars included, as SDL reports them.
    auto click = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);  // in the same frame: the window still gives the press a frame of its own
    };
    Desktop::FrameHooks hooks;
    hooks.afterFrame = [&](std::int64_t frame) {
        // Window x 200 is (200 - 175) × 540 / 450 = 30 in the game, and y 100 is 120 below the
        // top; the button covers x 0 to 270 in the upper half.
        if (frame == 2) click(200, 100);  // on the button
        if (frame == 5) click(100, 100);  // on the bar left of the picture: no touch
        // (500 - 175) × 1.2 = 390, past the button's right edge at 270.
        if (frame == 7) click(500, 100);  // in the picture, right of the button
        if (frame == 9) {
            SDL_Event k{};
            k.type = SDL_KEYDOWN;
            // Escape stands in for the back key, which BackCounter then sees through the scene's
            // input.
            k.key.keysym.sym = SDLK_ESCAPE;
            k.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&k);
        }
        return true;
    };
    Run(scene, o, hooks);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs.backs, 1);
}

TEST_F(RunWindowTest, ResizingRefitsTheLetterboxAndKeepsPressesOnTarget) {
    Engine::Scene scene;
    scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::GameObject& canvas = Canvas(scene);
    Element(scene, canvas, {0, 0}, {1, 1}).AddComponent<Engine::Image>().color = {0, 0.8f, 0, 1};
    Engine::GameObject& b = Element(scene, canvas, {0.5f, 0}, {1, 0.5f});  // bottom-right quarter
    b.AddComponent<Engine::Image>().color = {0, 0, 1, 1};
    int clicks = 0;
    b.AddComponent<Engine::Button>().onClick.AddListener([&] { ++clicks; });

    Desktop::DesktopOptions o = Options(30, "resized.png");
    Desktop::FrameHooks hooks;
    hooks.afterFrame = [&](std::int64_t frame) {
        // RunWindow makes the window itself, so the test has no handle and looks it up by trying
        // small ids; SDL returns null for ids not in use.
        if (frame == 2)
            for (Uint32 id = 1; id < 16; ++id)
                if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_SetWindowSize(w, 1080, 960);
        // The gap since frame 2 gives the new size time to arrive from the X server. In the old
        // 540-wide fit x 675 would miss the picture, so a click here proves the refit.
        if (frame == 20) {
            // 1080×960 shows the picture at 540×960 from x 270; the button's centre is at (675, 720).
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 675;
            e.button.y = 720;
            SDL_PushEvent(&e);
            e.type = SDL_MOUSEBUTTONUP;
            SDL_PushEvent(&e);
        }
        return true;
    };
    PngImage img = Run(scene, o, hooks);
    ASSERT_EQ(img.width(), 1080);
    EXPECT_EQ(img.Count(0, 0, 268, 960, PngImage::Black), 268 * 960);
    // Ends at row 470, above the blue button that starts at 480, and keeps two columns clear of
    // each bar.
    EXPECT_GT(img.Count(272, 0, 808, 470, PngImage::Greenish), 530 * 460);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RunWindowTest, StatsReportCpuTimePerFrame) {
    Engine::Scene scene;
    Element(scene, Canvas(scene), {0, 0}, {1, 1}).AddComponent<Engine::Image>();
    // The run must outlast the start-up frames, or no frame would be left to report on.
    Desktop::DesktopOptions o = Options(50, "stats.png");
    std::ostringstream out;
    o.stats = true;
    o.statsOut = &out;
    Run(scene, o);
    std::string s = out.str();
    EXPECT_NE(s.find("mean"), std::string::npos) << s;
    EXPECT_NE(s.find("p99"), std::string::npos) << s;
    // 50 frames less the 30 of start-up less the screenshot frame.
    EXPECT_NE(s.find("over 19 frames"), std::string::npos) << s;
}

// A fixed-step frame waits until the work in flight is done; work that outlasts the limit once
// is not waited for again.
TEST_F(RunWindowTest, FixedStepFramesWaitForWorkInFlightUpToTheLimit) {
    Engine::Scene scene;
    Element(scene, Canvas(scene), {0, 0}, {1, 1}).AddComponent<Engine::Image>();
    // Atomic because the worker writes it while the window loop reads it.
    std::atomic<bool> done{false};
    std::vector<bool> doneAtStep;
    Desktop::FrameHooks hooks;
    // This hook takes over the stepping, so it must call scene.Step itself. It first notes whether
    // the work was finished when the step began.
    hooks.step = [&](double seconds) {
        doneAtStep.push_back(done.load());
        scene.Step(seconds);
    };
    hooks.settled = [&] { return done.load(); };
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        done = true;
    });
    Run(scene, Options(3, "settled.png"), hooks);
    worker.join();
    // The worker needs 200 ms, far longer than three quick frames, so true at the first step means
    // that the loop held it back.
    EXPECT_EQ(doneAtStep, (std::vector<bool>{true, true, true}));

    int asked = 0;
    std::vector<int> askedAtStep;
    hooks.step = [&](double seconds) {
        // Records how often settled had been asked before this step; equal entries mean no asking
        // in between.
        askedAtStep.push_back(asked);
        scene.Step(seconds);
    };
    hooks.settled = [&] {
        ++asked;
        return false;
    };
    Desktop::DesktopOptions o = Options(4, "unsettled.png");
    // A short limit, since this work never finishes and the first frame waits it out in full.
    o.settleSeconds = 0.05;
    Run(scene, o, hooks);
    ASSERT_EQ(askedAtStep.size(), 4u);
    EXPECT_GT(askedAtStep[0], 1);               // the first frame waited, asking again and again
    EXPECT_EQ(askedAtStep[3], askedAtStep[0]);  // the others did not
}

}  // namespace

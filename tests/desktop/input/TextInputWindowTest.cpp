#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/desktop/RunWindow.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/desktop/support/XvfbDisplay.h"

namespace {

// Writes down what each frame's input held.
class InputLog : public Engine::Component {
public:
    std::vector<float> scroll;
    std::vector<bool> back;

protected:
    void Update() override {
        scroll.push_back(scene().input().scrollDelta());
        back.push_back(scene().input().backPressed());
    }
};

std::filesystem::path WriteScript(const std::string& text) {
    static int count = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("input-script-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    std::ofstream(path) << text;
    return path;
}

Desktop::DesktopOptions ScriptedRun(const std::filesystem::path& script, int frames) {
    Desktop::DesktopOptions options;
    options.frames = frames;
    options.fixedStep = 1.0 / 60.0;
    options.audio = false;
    options.inputScript = script.string();
    return options;
}

// A line's events are what the engine sees in that frame, whatever the window's size.
TEST(TextInputWindow, ScriptedEventsArriveInTheirFrame) {
    DesktopTest::XvfbDisplay display;
    if (!display.ok()) GTEST_SKIP() << display.reason();
    const std::filesystem::path script = WriteScript("2 wheel -2\n4 key Escape\n4 wheel 3\n");
    Engine::Scene scene;
    auto& log = scene.CreateObject("Log").AddComponent<InputLog>();
    Desktop::DesktopOptions options = ScriptedRun(script, 5);
    options.windowWidth = 700;  // letterboxed
    EXPECT_EQ(Desktop::RunWindow(scene, options), 0);
    std::filesystem::remove(script);
    EXPECT_EQ(log.scroll, (std::vector<float>{0, -2, 0, 3, 0}));
    EXPECT_EQ(log.back, (std::vector<bool>{false, false, false, true, false}));
}

// The system's text input (an input method, a phone's keyboard) runs only while a field has the
// focus: off at the start, although SDL turns it on with its video; on from the frame a click
// focuses the field; off again from the frame Enter ends the edit.
TEST(TextInputWindow, RunsOnlyWhileAFieldHasTheFocus) {
    DesktopTest::XvfbDisplay display;
    if (!display.ok()) GTEST_SKIP() << display.reason();
    const std::filesystem::path script = WriteScript("3 click 270 200\n6 text hi\n8 key Return\n9 text lost\n");

    Engine::Scene scene;
    Engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::CanvasScaler>();
    scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::GameObject& fieldObj = scene.CreateObject("Field", &canvas);
    auto& rt = fieldObj.AddComponent<Engine::RectTransform>();
    rt.SetAnchors({0, 0.5f}, {1, 1});  // the top half
    rt.sizeDelta = {0, 0};
    fieldObj.AddComponent<Engine::Image>();
    auto& field = fieldObj.AddComponent<Engine::InputField>();
    field.textComponent = &scene.CreateObject("Label", &fieldObj).AddComponent<Engine::Text>();

    std::vector<bool> active;
    Desktop::FrameHooks hooks;
    hooks.afterFrame = [&](std::int64_t) {
        active.push_back(SDL_IsTextInputActive() == SDL_TRUE);
        return true;
    };
    EXPECT_EQ(Desktop::RunWindow(scene, ScriptedRun(script, 10), hooks), 0);
    std::filesystem::remove(script);
    EXPECT_EQ(active, (std::vector<bool>{false, false, true, true, true, true, true, false, false, false}));
    EXPECT_EQ(field.text(), "hi");
}

}  // namespace

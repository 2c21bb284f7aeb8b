/*
 * Runs two small components in a stepped scene: one writes a frame rate into a text label, the
 * other colours an image from the theme settings. The label and the image are prepared before the
 * first step, and the results are read after stepping.
 */
#include <gtest/gtest.h>

#include "centre/core/FpsDisplay.h"
#include "centre/core/OverlayBackground.h"
#include "centre/settings/VokCenterSettings.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {
namespace {

TEST(FpsDisplay, ShowsTheMeanRateOfEachIntervalWithOneDecimal) {
    for (float timeScale : {1.0f, 0.5f}) {
        Engine::Scene scene;  // a fixed 1/60 s step
        scene.clock().SetTimeScale(timeScale);
        auto& object = scene.CreateObject("Fps");
        auto& label = object.AddComponent<Engine::Text>();
        auto& fps = object.AddComponent<FpsDisplay>();
        fps.m_textField = &label;
        // Half a second of scaled time, then one more frame for the float sums.
        const int frames = static_cast<int>(30 / timeScale) + 1;
        for (int i = 0; i < frames; ++i) scene.Step();
        // At scale 0.5 about 60 frames fit into half a scaled second; dividing these directly
        // would give 120, so the label has to allow for the time scale.
        EXPECT_EQ(label.text(), "60.0") << timeScale;
    }
}

TEST(FpsDisplay, AFrozenClockDoesNotPoisonTheLabel) {
    Engine::Scene scene;
    scene.clock().SetTimeScale(0);
    auto& object = scene.CreateObject("Fps");
    auto& label = object.AddComponent<Engine::Text>();
    object.AddComponent<FpsDisplay>().m_textField = &label;
    // Two seconds of unscaled steps, well beyond the half-second interval.
    for (int i = 0; i < 120; ++i) scene.Step();
    EXPECT_EQ(label.text(), "");  // the interval never ends while time stands still
}

TEST(OverlayBackground, TakesTheThemesOverlayColourAndKeepsItsOwnWithoutATheme) {
    for (bool withTheme : {true, false}) {
        // Resources and settings are shared by the whole process, so each pass starts from empty
        // ones; otherwise the theme of the first pass could reach the second.
        Engine::Services::resources().Clear();
        VokCenterSettings::Reset();
        if (withTheme)
            Engine::Services::resources().AddText(VokCenterSettings::AssetPath(),
                                                  R"({"theme": {"overlayBackgroundColor": [0.1, 0.2, 0.3, 0.5]}})");
        Engine::Scene scene;
        auto& object = scene.CreateObject("Overlay");
        auto& image = object.AddComponent<Engine::Image>();
        // Black stands for the image's own colour, which must survive when no theme is present.
        image.color = Engine::Color::Black();
        object.AddComponent<OverlayBackground>();
        scene.Step();
        EXPECT_EQ(image.color, withTheme ? (Engine::Color{0.1f, 0.2f, 0.3f, 0.5f}) : Engine::Color::Black());
    }
    // Leaves no theme behind for tests that run later in the same process.
    Engine::Services::resources().Clear();
    VokCenterSettings::Reset();
}

}  // namespace
}  // namespace VokCenterTool

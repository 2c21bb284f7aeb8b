/*
 * Checks how a colour scheme turns into the colours seen in play. A ring's colour comes from its
 * floor number: the floor is set in the level manager, the colour manager is asked to generate,
 * and the result is read back from it. The manager holds two schemes, the chosen one and the
 * active one; they differ while a boss level lends its own. Some tests use small hand-made schemes
 * whose colours can be worked out on paper, others the schemes loaded with the scene.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/colours/ColorManager.h"
#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/flow/GameFlow.h"
#include "game/core/levels/BossLevel.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Variables.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/game/GameSceneFixture.h"

using namespace Ringtower;

namespace {

constexpr Engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class ColourTest : public RingtowerTest::GameSceneFixture {
protected:
    ColorManager& colours() { return *Core::ColorManager; }
    // Builds a scheme by writing its fields directly, bypassing the content loader and its checks.
    // The tests keep it in a local variable that outlives the calls using it, because the manager
    // holds schemes by pointer.
    static ColorScheme Scheme(int id, std::vector<Engine::Color> keys, int steps) {
        ColorScheme s;
        s._id = id;
        s._colorList = std::move(keys);
        s._numberOfSteps = steps;
        s._badHitColor = {0.1f, 0.1f, 0.1f, 1};
        s._fogGradientColor = {0.9f, 0.8f, 0.7f, 1};
        s._backgroundTexture = "backgrounds/test";
        return s;
    }
    // The floor must be set before GenerateColor, which works from Levels::Manager->CurrentFloor
    // and leaves its result in CurrentColor.
    Engine::Color RingColour(int floor) {
        Levels::Manager->CurrentFloor = floor;
        colours().GenerateColor();
        return colours().CurrentColor();
    }
    // Compares with a small tolerance because the blends are float sums; the ring number in the
    // message tells which step of a loop failed.
    static void ExpectColour(Engine::Color actual, Engine::Color expected, int ring) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f) << "ring " << ring;
        EXPECT_NEAR(actual.g, expected.g, 1e-5f) << "ring " << ring;
        EXPECT_NEAR(actual.b, expected.b, 1e-5f) << "ring " << ring;
        EXPECT_NEAR(actual.a, expected.a, 1e-5f) << "ring " << ring;
    }
};

TEST_F(ColourTest, RingsWalkTheGradientAFewRingsPerKeyColour) {
    const ColorScheme rgb = Scheme(50, {kRed, kGreen, kBlue}, 3);
    colours().SetColorScheme(rgb, false);
    const float third = 1.0f / 3.0f;
    auto mix = [](Engine::Color a, Engine::Color b, float t) { return Engine::Color::Lerp(a, b, t); };
    // With 3 steps per key, floor / 3 picks the key and floor % 3 the thirds towards the next.
    // Ring 5 gives key 1 and 2 thirds, so it lies between green and blue. Rings 6 to 8 blend the
    // last key back to the first. From ring 9 on the key stays at 0: ring 12 is red again, where a
    // plain wrap would give green.
    const std::vector<Engine::Color> expected = {kRed,   mix(kRed, kGreen, third),  mix(kRed, kGreen, 2 * third),
                                                 kGreen, mix(kGreen, kBlue, third), mix(kGreen, kBlue, 2 * third),
                                                 kBlue,  mix(kBlue, kRed, third),   mix(kBlue, kRed, 2 * third),
                                                 kRed,   mix(kRed, kGreen, third),  mix(kRed, kGreen, 2 * third),
                                                 kRed,   mix(kRed, kGreen, third)};
    for (int f = 0; f < static_cast<int>(expected.size()); ++f)
        ExpectColour(RingColour(f), expected[static_cast<std::size_t>(f)], f);
    // Far up the tower the index starts again at the first key each time, never wrapping on.
    ExpectColour(RingColour(30), kRed, 30);
    // 31 % 3 = 1, so the steps within a key still count even though the key itself is held at the
    // first.
    ExpectColour(RingColour(31), mix(kRed, kGreen, third), 31);
}

// With a single key there is no other colour to blend to, so rings between keys and rings past the
// end of the list must come out the same.
TEST_F(ColourTest, OneKeyColourPaintsEveryRingAlike) {
    const ColorScheme single = Scheme(51, {kBlue}, 2);
    colours().SetColorScheme(single, false);
    for (int f : {0, 1, 2, 3, 7, 12}) ExpectColour(RingColour(f), kBlue, f);
}

TEST_F(ColourTest, EachRingGetsItsOwnPaintAndTheBallsAndSplashTakeItsColour) {
    // One step per key puts each ring exactly on a key colour, with no blend in between.
    const ColorScheme rgb = Scheme(52, {kRed, kGreen, kBlue}, 1);
    colours().SetColorScheme(rgb, false);
    Levels::Manager->CurrentFloor = 0;
    colours().NextColor();
    const auto first = colours().CurrentMaterial();
    Levels::Manager->CurrentFloor = 1;
    colours().NextColor();
    const auto second = colours().CurrentMaterial();
    // The two rings need separate materials. With one shared material, painting the second ring
    // green would also turn the finished red ring green, which the check of first below would
    // catch.
    ASSERT_NE(first, second);
    ExpectColour(first->color(), kRed, 0);
    ExpectColour(second->color(), kGreen, 1);
    // The ball and splash materials are shared ones that follow the latest ring, so after two
    // calls they hold the second colour.
    ExpectColour(colours().paintBallMat->color(), kGreen, 1);
    ExpectColour(colours().paintSplatParticles->GetColor(Engine::Material::kTintColor), kGreen, 1);
    EXPECT_EQ(colours().baseMaterial->color(), Engine::Color::White());  // the model stays as it was
}

TEST_F(ColourTest, ChoosingASkinChangesBackgroundFogAndBadHitAtOnce) {
    const Variables_Color& all = *Variables::Color;
    ASSERT_GE(all.AllColorSchemes().size(), 2u);
    const ColorScheme& skin = all.GetColorScheme(1);
    colours().SetColorScheme(skin, false);
    // Addresses are compared, not colours: the manager points at the scheme inside the list rather
    // than at a copy.
    EXPECT_EQ(colours().standardColorScheme, &skin);
    EXPECT_EQ(colours().ActiveColorScheme, &skin);
    EXPECT_EQ(colours().badHitMaterial->color(), skin.BadHitColor());
    EXPECT_EQ(colours().backgroundMat->mainTexture, skin.BackgroundTexture());
    ASSERT_NE(colours().fogGradientSprite, nullptr);
    EXPECT_EQ(colours().fogGradientSprite->color, skin.FogGradientColor());
    EXPECT_FALSE(colours().fogGradientSprite->raycastTarget);
    // The getters of Variables_Color answer for the active scheme, so they must change together
    // with it.
    EXPECT_EQ(all.ColorList(), skin.ColorList());
    EXPECT_EQ(all.NumberOfSteps(), skin.NumberOfSteps());
    EXPECT_EQ(all.BadHitColor(), skin.BadHitColor());
    EXPECT_EQ(all.GetColorSchemeIndex(skin), 1);
}

TEST_F(ColourTest, ABossSchemeLastsOneGame) {
    // The game has to be running before the scheme and level are changed, so that the restart
    // below is what starts the boss level. The wait gives up after 600 frames.
    ASSERT_TRUE(StepUntil([] { return Core::GameFlow->IsGameRunning(); }, 600));
    const ColorScheme& chosen = Variables::Color->GetColorScheme(2);
    colours().SetColorScheme(chosen, false);  // as the shop does

    // Levels count from 0, so index 9 is the tenth level.
    Levels::Manager->SetLevel(9);  // the next game is a boss level
    ASSERT_TRUE(Levels::BossLevels->IsBossLevel());
    Core::GameFlow->RestartGame();
    const ColorScheme& bossScheme = Levels::BossLevels->CurrentBossLevel->ColorScheme();
    // The boss scheme replaces only the active one. The chosen skin stays in standardColorScheme,
    // which is where the next ordinary game gets it back from.
    EXPECT_EQ(colours().ActiveColorScheme, &bossScheme);
    EXPECT_EQ(colours().standardColorScheme, &chosen);
    EXPECT_EQ(colours().badHitMaterial->color(), bossScheme.BadHitColor());
    EXPECT_EQ(colours().backgroundMat->mainTexture, bossScheme.BackgroundTexture());
    // Boss schemes live in the boss levels, not in the list of skins, so the search finds no index
    // and gives -1.
    EXPECT_EQ(Variables::Color->GetColorSchemeIndex(bossScheme), -1);
    // The current colour is that of the newest ring, so the test waits for the first ring of the
    // new game before reading it.
    ASSERT_TRUE(StepUntil([] { return Core::CylinderManager->CylinderCount() == 1; }, 600));
    EXPECT_EQ(colours().CurrentColor(), bossScheme.ColorList()[0]);

    Levels::Manager->NextLevel();  // won: index 10 is an ordinary level
    Core::GameFlow->RestartGame();
    EXPECT_EQ(colours().ActiveColorScheme, &chosen);
    EXPECT_EQ(colours().badHitMaterial->color(), chosen.BadHitColor());
    ASSERT_TRUE(StepUntil([] { return Core::CylinderManager->CylinderCount() == 1; }, 600));
    EXPECT_EQ(colours().CurrentColor(), chosen.ColorList()[0]);
}

TEST_F(ColourTest, TheFirstRingOfAGameHasTheSchemesFirstKeyColour) {
    ASSERT_TRUE(StepUntil([] { return Core::CylinderManager->CylinderCount() == 1; }, 600));
    const ColorScheme& scheme = *colours().ActiveColorScheme;
    EXPECT_EQ(colours().CurrentColor(), scheme.ColorList()[0]);
    // The finished ring must wear the very material the manager has just made, not one that merely
    // has the same colour.
    EXPECT_EQ(Core::CylinderManager->CurrentCylinder->cylinderCompleteRenderer->sharedMaterialPtr(),
              colours().CurrentMaterial());
}

TEST_F(ColourTest, ARandomSchemeIsNeverTheFirst) {
    Variables_Color& all = *Variables::Color;
    std::set<int> drawn;
    // Many draws serve two checks: index 0 must not turn up, and every other index should turn up
    // at least once.
    for (int i = 0; i < 400; ++i) {
        const int index = all.GetColorSchemeIndex(all.GetRandomColorScheme());
        ASSERT_GE(index, 1);
        drawn.insert(index);
    }
    EXPECT_EQ(drawn.size(), all.AllColorSchemes().size() - 1);

    // With two schemes left only index 1 can be drawn, the smallest list in which leaving out the
    // first still leaves a choice.
    all._colorSchemes.resize(2);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(&all.GetRandomColorScheme(), &all._colorSchemes[1]);
}

}  // namespace

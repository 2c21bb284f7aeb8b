/*
 * Checks the animation player by the values it writes into the scene: each test starts a clip,
 * advances the scene by whole steps and reads the animated property back. Clips from Rise move the
 * child "mesh" up at a fixed speed, so its height tells how far playback has come. The tests cover
 * scaled and unscaled time, looping, lookup by name, deactivation and curves on several kinds of
 * target.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Image.h"

using namespace Engine;

namespace {

// A player on "gem" with a child "mesh"; steps of 0.1 s for easy arithmetic.
struct PlayerFixture : ::testing::Test {
    Scene scene{SceneOptions{1, 0.1}};
    GameObject& gem = scene.CreateObject("gem");
    GameObject& mesh = scene.CreateObject("mesh", &gem);
    AnimationPlayer& player = gem.AddComponent<AnimationPlayer>();

    std::shared_ptr<AnimationClip> Rise(const char* name, float length, bool loop) {
        auto clip = std::make_shared<AnimationClip>(name, length, loop);
        // The slope is 10 units per second whatever the length, so 0.4 s into a clip y is 4.
        clip->SetCurve("mesh", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, length, length * 10));
        return clip;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Step();
    }
    float y() const { return mesh.transform().localPosition.y; }
};

TEST_F(PlayerFixture, AClipAdvancesOnScaledTimeAndStopsAtItsEnd) {
    scene.Initialise();
    player.Play(Rise("collect", 1, false));
    EXPECT_FLOAT_EQ(y(), 0);  // the start is applied at once
    Steps(4);
    EXPECT_NEAR(y(), 4, 1e-4f);
    EXPECT_NEAR(player.normalizedTime(), 0.4f, 1e-5f);
    scene.clock().SetTimeScale(0.5f);
    // Two steps at half speed add 0.1 s, which takes y from 4 to 5.
    Steps(2);
    EXPECT_NEAR(y(), 5, 1e-4f);
    scene.clock().SetTimeScale(0);
    Steps(20);
    EXPECT_NEAR(y(), 5, 1e-4f);
    // A time scale of 0 freezes the clip without ending it, so the player still counts as playing.
    EXPECT_TRUE(player.IsPlaying());
    scene.clock().SetTimeScale(1);
    // Ten steps offer 1 s where only 0.5 s is left; time stops at the clip's length instead of
    // running past it.
    Steps(10);
    EXPECT_NEAR(y(), 10, 1e-4f);  // the last pose stays
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.normalizedTime(), 1);
}

TEST_F(PlayerFixture, UnscaledPlayersIgnoreTheTimeScale) {
    player.useUnscaledTime = true;
    scene.Initialise();
    scene.clock().SetTimeScale(0);
    player.Play(Rise("menu", 1, false));
    Steps(3);
    EXPECT_NEAR(y(), 3, 1e-4f);
}

TEST_F(PlayerFixture, LoopingClipsWrapAndPlayAgainRestarts) {
    scene.Initialise();
    auto loop = Rise("idle", 0.5f, true);
    player.Play(loop);
    Steps(7);  // 0.7 s: 0.2 s into the second pass
    EXPECT_NEAR(y(), 2, 1e-3f);
    EXPECT_TRUE(player.IsPlaying("idle"));
    // Playing the clip that is already running starts it from 0 again and counts as a second play.
    player.Play(loop);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(player.playCount(), 2);
}

TEST_F(PlayerFixture, ClipsArePlayedByNameAndUnknownNamesAreRefused) {
    player.AddClip(Rise("splat", 1, false));
    player.AddClip(Rise("fill", 0.2f, false));
    scene.Initialise();
    EXPECT_TRUE(player.Play("fill"));
    EXPECT_EQ(player.currentClip()->name(), "fill");
    EXPECT_FALSE(player.Play("nope"));
    // A refused name returns false and leaves the current clip in place.
    EXPECT_EQ(player.currentClip()->name(), "fill");
    Steps(3);
    EXPECT_FALSE(player.IsPlaying());
    // 0.3 s have passed on a clip of 0.2 s, so y rests at the end value of 2.
    EXPECT_NEAR(y(), 2, 1e-4f);
}

TEST_F(PlayerFixture, HidingTheObjectStopsThePlayerAndPlayAutomaticallyRestartsIt) {
    player.defaultClip = Rise("loop", 1, true);
    player.playAutomatically = true;
    scene.Initialise();
    Steps(3);
    EXPECT_TRUE(player.IsPlaying());
    gem.SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    gem.SetActive(true);
    EXPECT_TRUE(player.IsPlaying());
    // The player had reached 0.3 s before it was hidden; 0 shows that it starts over and does not
    // resume.
    EXPECT_FLOAT_EQ(player.time(), 0);
}

TEST_F(PlayerFixture, ColourRotationAndScaleCurvesReachTheirTargets) {
    auto& flash = scene.CreateObject("flash", &gem).AddComponent<Image>();
    auto shared = std::make_shared<Material>("gem", Color{0, 0, 1, 1});
    auto& meshRenderer = mesh.AddComponent<Renderer>();
    meshRenderer.SetSharedMaterial(shared);
    auto clip = std::make_shared<AnimationClip>("pulse", 1);
    clip->SetCurve("flash", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
    clip->SetCurve("mesh", AnimatedProperty::ColorR, AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 3));
    // X and Y are held at 0, so the rotation is about z alone and reads back as a plain 45
    // degrees.
    for (auto p : {AnimatedProperty::LocalEulerX, AnimatedProperty::LocalEulerY})
        clip->SetCurve("", p, AnimationCurve::Constant(0, 1, 0));
    clip->SetCurve("", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 90));
    scene.Initialise();
    player.Play(clip);
    // Halfway through the 1 s clip, alpha going from 1 to 0 is 0.5, scale from 1 to 3 is 2, and
    // the z angle from 0 to 90 is 45.
    Steps(5);
    EXPECT_NEAR(flash.color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(flash.color.r, 1);  // channels without a curve keep their value
    EXPECT_NEAR(meshRenderer.sharedMaterial()->color().r, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(shared->color().r, 0);  // the renderer got its own copy
    EXPECT_NEAR(gem.transform().localScale.x, 2, 1e-4f);
    EXPECT_NEAR(gem.transform().localEulerAngles().z, 45, 1e-3f);
}

}  // namespace

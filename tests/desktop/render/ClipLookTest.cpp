#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/render/ClipLook.h"
#include "platform/render/LookTable.h"

namespace {

using Engine::MotionLook;
using Render::ClipLook;

TEST(ClipLook, ACameraShakeMovesWhileItPlaysAndRestsAfter) {
    ClipLook mid = ClipLook::For(MotionLook::CameraShakeHard, 0.07f, 0.3f, false);
    EXPECT_FALSE(mid.IsIdentity());
    EXPECT_GT(std::fabs(mid.offset.x) + std::fabs(mid.offset.y), 0.001f);
    EXPECT_TRUE(ClipLook::For(MotionLook::CameraShakeHard, 0.3f, 0.3f, true).IsIdentity());
    // A bad hit shakes harder than a good one at the same moment.
    ClipLook good = ClipLook::For(MotionLook::CameraShake, 0.07f, 0.3f, false);
    EXPECT_GT(std::fabs(mid.eulerDeg.z), std::fabs(good.eulerDeg.z));
}

TEST(ClipLook, AGoneLookHoldsItsLastPoseAndOthersEndWhereTheyStarted) {
    ClipLook collected = ClipLook::For(MotionLook::FlyUp, 0.4f, 0.4f, true);
    EXPECT_NEAR(collected.alpha, 0, 1e-6f);  // a collected gem stays gone
    ClipLook lost = ClipLook::For(MotionLook::ShrinkAway, 0.5f, 0.5f, true);
    EXPECT_NEAR(lost.scale, 0, 1e-6f);
    EXPECT_TRUE(ClipLook::For(MotionLook::Squash, 0.25f, 0.25f, true).IsIdentity());
    EXPECT_TRUE(ClipLook::For(MotionLook::None, 0.1f, 1, false).IsIdentity());
}

// What a curve-less clip looks like is the clip's look, whatever its name: "ShopLayoutSlide" holds
// "out" and was once drawn shrinking away like a lost life.
TEST(LookTable, AClipIsDrawnByItsLookNotByItsName) {
    Engine::Scene scene;
    Engine::GameObject& obj = scene.CreateObject("Layout");
    auto& player = obj.AddComponent<Engine::AnimationPlayer>();
    Render::LookTable looks;

    player.Play(std::make_shared<Engine::AnimationClip>("ShopLayoutSlide", 0.5f));
    looks.Rebuild({&player});
    EXPECT_EQ(looks.Find(&obj), nullptr);

    auto warning = std::make_shared<Engine::AnimationClip>("TimeoutWarning", 1.0f, true);
    warning->SetLook(MotionLook::Pulse);
    player.Play(warning);
    scene.Step(0.1);
    looks.Rebuild({&player});
    const ClipLook* look = looks.Find(&obj);
    ASSERT_NE(look, nullptr);
    EXPECT_NE(look->alpha, 1.0f);  // beating, not shrinking away
    EXPECT_GT(look->scale, 0.9f);
}

}  // namespace

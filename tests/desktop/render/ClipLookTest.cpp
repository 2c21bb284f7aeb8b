#include <gtest/gtest.h>

#include "platform/desktop/render/ClipLook.h"

namespace {

using Desktop::ClipLook;

TEST(ClipLook, ACameraShakeMovesWhileItPlaysAndRestsAfter) {
    ClipLook mid = ClipLook::For("CameraBadHit", 0.07f, 0.3f, false);
    EXPECT_FALSE(mid.IsIdentity());
    EXPECT_GT(std::fabs(mid.offset.x) + std::fabs(mid.offset.y), 0.001f);
    EXPECT_TRUE(ClipLook::For("CameraBadHit", 0.3f, 0.3f, true).IsIdentity());
    // A bad hit shakes harder than a good one at the same moment.
    ClipLook good = ClipLook::For("CameraGoodHit", 0.07f, 0.3f, false);
    EXPECT_GT(std::fabs(mid.eulerDeg.z), std::fabs(good.eulerDeg.z));
}

TEST(ClipLook, AGoneLookHoldsItsLastPoseAndOthersEndWhereTheyStarted) {
    ClipLook collected = ClipLook::For("gemCollect", 0.4f, 0.4f, true);
    EXPECT_NEAR(collected.alpha, 0, 1e-6f);  // a collected gem stays gone
    ClipLook lost = ClipLook::For("LoseLife", 0.5f, 0.5f, true);
    EXPECT_NEAR(lost.scale, 0, 1e-6f);
    EXPECT_TRUE(ClipLook::For("SectionSplat", 0.25f, 0.25f, true).IsIdentity());
    EXPECT_TRUE(ClipLook::For("SomethingElse", 0.1f, 1, false).IsIdentity());
}

}  // namespace

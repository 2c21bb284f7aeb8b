#include <gtest/gtest.h>

#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/scene/ProcessWideState.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "tests/support/game/GameSceneFixture.h"

namespace {

using namespace Ringtower;

class ProcessWideStateTest : public RingtowerTest::GameSceneFixture {};

// Once the scene goes, nothing keeps pointing into it: a manager reached through a slot after
// that is a null pointer, not a dead object.
TEST_F(ProcessWideStateTest, NoSlotOutlivesTheScene) {
    Step(3);
    EXPECT_EQ(ProcessWideState::SceneSlotsInUse().size(), 8u);  // seven registries and ADManager
    ASSERT_NE(Core::SaveLoad, nullptr);
    ASSERT_FALSE(Engine::Canvas::All(scene()).empty());
    ASSERT_NE(Engine::EventSystem::current(scene()), nullptr);

    game.reset();
    EXPECT_TRUE(ProcessWideState::SceneSlotsInUse().empty());
    EXPECT_EQ(Core::SaveLoad, nullptr);
    EXPECT_EQ(Core::GameFlow, nullptr);
    EXPECT_EQ(Levels::Manager, nullptr);
    EXPECT_EQ(Chests::Manager, nullptr);
    EXPECT_EQ(AudioManager::Settings, nullptr);

    // A new launch fills them again, from its own scene.
    Build();
    EXPECT_EQ(Core::SaveLoad, &scene().FindSingle<SaveLoad>());
}

}  // namespace

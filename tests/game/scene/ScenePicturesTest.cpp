#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/game/GameSceneFixture.h"

namespace {

class ScenePicturesTest : public RingtowerTest::GameSceneFixture {};

// Every picture the scene can show is registered with its look, so the window draws it as the
// scene declares and not by words in its name (an unregistered one would be a plain panel).
TEST_F(ScenePicturesTest, EveryPictureTheSceneShowsHasARegisteredLook) {
    std::set<std::string> shown;
    for (const Engine::Image* image : scene().FindAll<Engine::Image>())
        if (!image->sprite.empty()) shown.insert(image->sprite);
    ASSERT_GE(shown.size(), 20u);
    const Engine::Resources& resources = Engine::Services::resources();
    for (const std::string& name : shown) EXPECT_NE(resources.GetPicture(name), nullptr) << name;

    // The skins' icons and backdrops come from content and are registered with it.
    const Engine::Picture* backdrop = resources.GetPicture("backgrounds/ocean");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->look, Engine::PictureLook::Background);
    EXPECT_EQ(backdrop->colours.size(), 2u);
    const Engine::Picture* icon = resources.GetPicture("shop/scheme_ocean");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->look, Engine::PictureLook::SkinIcon);
}

}  // namespace

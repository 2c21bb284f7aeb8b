// What each screen shows stays apart: no two of its elements (buttons, icons, labels, counters)
// cover each other, at the game's portrait size and at twice that size.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/lives/Lives.h"
#include "game/core/registry/Core.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/ScopedWallClock.h"
#include "platform/engine/time/WallClock.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/game/PlayFixture.h"

namespace {

using Engine::GameObject;

// The one element of this name that is on screen, or nullptr.
GameObject* Visible(Engine::Scene& scene, const std::string& name) {
    for (Engine::RectTransform* rt : scene.FindAll<Engine::RectTransform>())
        if (rt->gameObject().name() == name && rt->gameObject().activeInHierarchy()) return &rt->gameObject();
    return nullptr;
}

bool Inside(const GameObject* maybeChild, const GameObject* parent) {
    for (const GameObject* o = maybeChild; o; o = o->parent())
        if (o == parent) return true;
    return false;
}

class HudLayoutTest : public RingtowerTest::PlayFixture, public ::testing::WithParamInterface<Engine::Vector2> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        scene().input().SetScreenSize(GetParam());
    }

    // Every named element is on screen and none overlaps another (an element and what it holds
    // may overlap: a label on its button).
    void ExpectApart(const std::string& screen, const std::vector<std::string>& names) {
        std::vector<std::pair<std::string, GameObject*>> found;
        for (const std::string& name : names) {
            GameObject* o = Visible(scene(), name);
            ASSERT_NE(o, nullptr) << screen << ": no visible " << name;
            ASSERT_NE(o->GetComponent<Engine::RectTransform>(), nullptr) << name;
            found.emplace_back(name, o);
        }
        for (std::size_t i = 0; i < found.size(); ++i)
            for (std::size_t j = i + 1; j < found.size(); ++j) {
                GameObject* a = found[i].second;
                GameObject* b = found[j].second;
                if (Inside(a, b) || Inside(b, a)) continue;
                const Engine::Rect ra = a->GetComponent<Engine::RectTransform>()->ScreenRect();
                const Engine::Rect rb = b->GetComponent<Engine::RectTransform>()->ScreenRect();
                const float w = std::min(ra.x + ra.width, rb.x + rb.width) - std::max(ra.x, rb.x);
                const float h = std::min(ra.y + ra.height, rb.y + rb.height) - std::max(ra.y, rb.y);
                EXPECT_FALSE(w > 0.5f && h > 0.5f) << screen << ": " << found[i].first << " and " << found[j].first
                                                   << " overlap by " << w << " x " << h << " pixels";
            }
    }
};

TEST_P(HudLayoutTest, TheFrontEndsCornerButtonsCounterButtonsAndStatsTableStayApart) {
    ASSERT_TRUE(StepUntil([&] { return scene().clock().time() > 1.0; }));
    // The extra-life button shows once the device clock is past the end that loading set to "now":
    // a coarse clock (a browser's counts milliseconds) may not have moved yet.
    const Engine::ScopedWallClock later([] { return std::chrono::system_clock::now() + std::chrono::seconds(1); });
    Step(2);
    ExpectApart("front end",
                {"Btn_ToggleMusic", "Btn_ToggleSFX", "Btn_Leaderboard", "GemCounter", "Btn_ExtraLife", "Btn_Play"});
    for (const char* button : {"Btn_ToggleMusic", "Btn_ToggleSFX"}) {
        GameObject* b = Visible(scene(), button);
        ASSERT_NE(b, nullptr);
        GameObject* icon = b->Find("Icon");
        GameObject* label = b->Find("Label");
        ASSERT_TRUE(icon && label) << button;
        const Engine::Rect ri = icon->GetComponent<Engine::RectTransform>()->ScreenRect();
        const Engine::Rect rl = label->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GE(ri.y, rl.y + rl.height) << button << ": its label lies over its note";
    }
    // The stats page: its table starts below its title.
    GameObject* table = Visible(scene(), "StatsTable");
    ASSERT_NE(table, nullptr);
    GameObject* title = table->parent()->Find("Title");
    ASSERT_NE(title, nullptr);
    const Engine::Rect rt = title->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect rs = table->GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_LE(rs.y + rs.height, rt.y) << "the stats table covers the bottom of its title";
}

TEST_P(HudLayoutTest, ThePlayScreensPauseLivesCounterAndPowerUpsStayApart) {
    // With an extra life running, both hearts show.
    BeforeFirstLevel([] { Ringtower::Core::Lives->LoadData(Engine::WallClock::Now() + std::chrono::minutes(5)); });
    PlayUntilFiring();
    ExpectApart("play", {"Btn_Pause", "Life0", "Life1", "Count", "Gem", "FloorsDone", "FloorsToDo", "SlowMoButton",
                         "RapidFireButton"});
}

TEST_P(HudLayoutTest, TheIntroCardSaysWhatItsNumberCounts) {
    ASSERT_TRUE(StepUntil([&] { return Visible(scene(), "GoalText") != nullptr; }));
    ExpectApart("intro card", {"LevelText", "GoalText", "GoalCaption"});
}

TEST_P(HudLayoutTest, TheContinueOfferAndGameOverKeepTheirPartsApart) {
    PlayUntilFiring();
    auto& offer = scene().FindSingle<Ringtower::TryAgainPopup>();
    offer.gameObject().SetActive(true);
    Step(2);
    ExpectApart("continue offer", {"Title", "Level", "Circle", "Continue", "Restart", "Back"});
    ASSERT_NE(offer.continueObj->Find("VideoCue"), nullptr);  // a video is what the continue costs
    StepSeconds(Ringtower::TryAgainPopup::kCountdownSeconds + 1);
    ASSERT_NE(offer.circleObj, nullptr);
    EXPECT_FALSE(offer.circleObj->activeInHierarchy()) << "game over keeps the countdown's circle";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayoutTest,
                         ::testing::Values(Engine::Vector2{540, 960}, Engine::Vector2{1080, 1920}),
                         [](const ::testing::TestParamInfo<Engine::Vector2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace

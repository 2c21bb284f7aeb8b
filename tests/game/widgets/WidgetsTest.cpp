/*
 * Drives a few front-end widgets in a launched game for a returning player: the statistics labels,
 * two buttons, an invisible touch area and an element that hides itself. Values are loaded or
 * clicks sent through the fixture, and the resulting text, opened links or active state is read
 * back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/screens/HideOnAndroid.h"
#include "game/frontend/widgets/Btn_CrossPromo.h"
#include "game/frontend/widgets/Btn_DataManagement.h"
#include "game/frontend/widgets/NonDrawingGraphic.h"
#include "platform/engine/services/ScopedService.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

// Stands in for the service that opens links and records them. Each view is copied into a string,
// because a view does not own its text.
class RecordingOpener : public Engine::UrlOpener {
public:
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

class WidgetsTest : public FrontEndFixture {};

TEST_F(WidgetsTest, StatisticsPageShowsTheCountersAndTheTimeOfDay) {
    LaunchReturningPlayer();
    PlayerStatsSave record;
    record.attempts = 12;
    record.successes = 7;
    record.fails = 5;
    record.bossesBeaten = 1;
    record.paintFired = 300;
    record.floorsFilled = 40;
    record.chestsOpened = 2;
    // 90061 seconds is one day, one hour, one minute and one second. The label shows 01:01:01, so
    // whole days are dropped.
    record.timeInGame = 90061;
    Core::PlayerStats->LoadData(record);
    EXPECT_EQ(TextOf(Core::PlayerStats->attemptsText), "12");
    EXPECT_EQ(TextOf(Core::PlayerStats->paintFiredText), "300");
    EXPECT_EQ(TextOf(Core::PlayerStats->chestsOpenedText), "2");
    EXPECT_EQ(TextOf(Core::PlayerStats->timeInGameText), "01:01:01");
    // The labels are the statistics page's own.
    Engine::GameObject* page = Named("Page_Stats");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Core::PlayerStats->timeInGameText->gameObject().parent()->parent()->parent(), page);
}

TEST_F(WidgetsTest, CrossPromoOpensItsLinkAndDataManagementAsksTheHost) {
    LaunchReturningPlayer();
    RecordingOpener opener;
    Btn_CrossPromo& cross = Single<Btn_CrossPromo>();
    ASSERT_FALSE(cross.crossPromoLink.empty());
    bool clicked = false;
    {
        // The recorder is installed for this block alone, so the later data management click does
        // not reach it.
        Engine::ScopedService<Engine::UrlOpener> installed(opener);
        clicked = Click(&cross.gameObject());
    }
    ASSERT_TRUE(clicked);
    EXPECT_EQ(opener.opened, std::vector<std::string>{cross.crossPromoLink});
    EXPECT_TRUE(Click(&Single<Btn_DataManagement>().gameObject()));
}

TEST_F(WidgetsTest, InvisibleTouchAreaTakesClicksAndMarkedElementsHide) {
    LaunchReturningPlayer();
    Engine::GameObject& area = scene().CreateObject("TouchArea", game->context().popups);
    area.AddComponent<Engine::RectTransform>().Stretch();
    auto& graphic = area.AddComponent<NonDrawingGraphic>();
    EXPECT_EQ(graphic.color.a, 0);
    EXPECT_TRUE(graphic.IsRaycastTarget());
    // The area is stretched over its parent, so a ray through the screen centre should meet it
    // although its alpha is 0.
    Engine::Vector2 centre = scene().input().screenSize() * 0.5f;
    EXPECT_EQ(Engine::EventSystem::current(scene())->RaycastAt(centre), &area);

    Engine::GameObject& marked = scene().CreateObject("PhoneLess", game->context().frontEnd);
    marked.AddComponent<HideOnAndroid>();
    // The component gets one step to act before the element's state is read.
    Step();
    EXPECT_FALSE(marked.activeSelf());
}

}  // namespace
}  // namespace RingtowerTest

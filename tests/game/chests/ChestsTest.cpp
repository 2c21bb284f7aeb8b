/*
 * Drives the chest page through clicks and checks what a chest costs, what it gives and which
 * objects show before and after the claim. A chest is reached by paying gems or by completing a
 * milestone level, and both paths lead to the popup of the one Chests_Opening object. The managers
 * are read through global registries that the fixture's launch fills, so each test starts from a
 * launched game. Analytics events go to a sink in memory, which the buying tests clear just before
 * the click so that only the purchase is counted.
 */
#include <memory>

#include <gtest/gtest.h>

#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/gems/GemManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/registry/Variables.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/chests/Btn_ChestBuy.h"
#include "game/frontend/chests/Btn_ChestClaim.h"
#include "game/frontend/chests/Btn_ChestLevelUnlock.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/screens/Btn_FrontEndNavigation.h"
#include "game/frontend/shop/ShopItem.h"
#include "game/frontend/shop/ShopManager.h"
#include "platform/engine/render/AnimationClip.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/services/MemoryAnalyticsSink.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

class ChestsTest : public FrontEndFixture {
protected:
    // The base SetUp and the launch come first because the analytics manager and Chests::Opening
    // are read from the registries right after.
    void SetUp() override {
        FrontEndFixture::SetUp();
        LaunchReturningPlayer();
        auto sink = std::make_unique<Engine::MemoryAnalyticsSink>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The
        // analytics manager owns the sink from then on, and events only looks into it.
        events = sink.get();
        Core::AnalyticsManager->UseSink(std::move(sink));
        opening = Chests::Opening;
    }
    // A failed ASSERT in here leaves only this helper, not the test that called it. The three
    // seconds let the page finish its glide before a test clicks on it.
    void OpenChestPage() {
        ASSERT_TRUE(Click(&Core::ScreenManager->buttonListLeftToRight.at(2)->gameObject()));
        StepSeconds(3);
    }
    Engine::GameObject* BuyButton() { return &Single<Btn_ChestBuy>().gameObject(); }
    int SlowMos() { return PowerUps::PowerUpsManager->SlowMoCount; }

    Engine::MemoryAnalyticsSink* events = nullptr;
    Chests_Opening* opening = nullptr;
};

TEST_F(ChestsTest, ExactPriceBuysAChestAndTheClaimPutsThePageBack) {
    const int price = Chests::Manager->ChestPrice;
    ASSERT_GT(price, 1);
    EXPECT_EQ(TextOf(Single<Btn_ChestBuy>().priceText), std::to_string(price));
    // Exactly the price is the boundary case: the purchase must go through when it leaves nothing
    // over.
    Core::GemManager->SetGems(price);
    const int slowMos = SlowMos();
    OpenChestPage();
    events->Clear();
    ASSERT_TRUE(Click(BuyButton()));

    // The price takes the gems down to 0 and the chest's own reward brings them to 50.
    EXPECT_EQ(Core::GemManager->Gems, 50);
    EXPECT_EQ(SlowMos(), slowMos + 1);
    EXPECT_EQ(Core::PlayerStats->chestsOpened, 1);
    EXPECT_TRUE(Shown(opening->chestPopupObj));
    EXPECT_FALSE(Shown(opening->chestMiniModelObj));
    EXPECT_FALSE(Shown(opening->chestMiniShopObj));
    EXPECT_EQ(TextOf(opening->gemCountText), "+50");
    ASSERT_NE(opening->thisCharacter, nullptr);
    // The skin won is not the first scheme of the list. For a returning player it is also a new
    // one, so the stamp shows and the shop has it unlocked.
    EXPECT_NE(opening->thisCharacter->Id(), Variables::Color->AllColorSchemes().front().Id());
    EXPECT_EQ(opening->characterIconImage->sprite, opening->thisCharacter->ShopIconSprite());
    EXPECT_TRUE(Shown(opening->stampOfNewness));
    EXPECT_TRUE(Core::ShopManager->IsItemUnlocked(*opening->thisCharacter));

    // The order matters: the purchase is reported first, with the gems held before paying, and the
    // opening second with the running count of chests.
    ASSERT_EQ(events->events().size(), 2u);
    EXPECT_EQ(events->events()[0].name, "purchaseChest");
    EXPECT_EQ(events->events()[0].parameters,
              (std::vector<std::pair<std::string, std::int32_t>>{{"gemsBefore", price}}));
    EXPECT_EQ(events->events()[1].name, "openChest");
    EXPECT_EQ(events->events()[1].parameters, (std::vector<std::pair<std::string, std::int32_t>>{{"numOpened", 1}}));

    // The back key claims it, like the button.
    Step();
    PressBack();
    EXPECT_FALSE(Shown(opening->chestPopupObj));
    EXPECT_TRUE(Shown(opening->chestMiniModelObj));
    EXPECT_TRUE(Shown(opening->chestMiniShopObj));
}

TEST_F(ChestsTest, OneGemShortGlidesToTheSecondPageAndSpendsNothing) {
    const int price = Chests::Manager->ChestPrice;
    // One gem below the price is the other side of the boundary.
    Core::GemManager->SetGems(price - 1);
    OpenChestPage();
    events->Clear();
    ASSERT_TRUE(Click(BuyButton()));
    EXPECT_EQ(Core::GemManager->Gems, price - 1);
    EXPECT_FALSE(Shown(opening->chestPopupObj));
    // The click sets the target of the glide at once, so it can be read before any time passes.
    // Position -1 stands for page index 1, which is checked after the glide.
    EXPECT_FLOAT_EQ(Core::ScreenManager->destinationPos, -1);
    EXPECT_TRUE(events->events().empty());
    StepSeconds(3);
    EXPECT_EQ(Core::ScreenManager->DestinationPageIndex(), 1);
}

TEST_F(ChestsTest, OwnedSkinGivesNoStampAndLeavesTheShopAlone) {
    // With every shop item unlocked, whichever skin the chest draws is already owned.
    for (ShopItem* item : Core::ShopManager->activeShopItems) Core::ShopManager->UnlockItem(*item->Scheme);
    // The record is taken after the unlocking, as those calls may change it; from here on only the
    // chest could.
    const std::string shopRecord = Store().GetString("ShopItemsData");
    const int gems = Core::GemManager->Gems;
    const int slowMos = SlowMos();
    // Called directly, so no price is paid and the gems rise by the full 50.
    opening->OpenChest();
    EXPECT_FALSE(Shown(opening->stampOfNewness));
    EXPECT_EQ(Core::GemManager->Gems, gems + 50);
    EXPECT_EQ(SlowMos(), slowMos + 1);
    EXPECT_EQ(Store().GetString("ShopItemsData"), shopRecord);
}

TEST_F(ChestsTest, MilestonesAreClaimedOneByOneAndEndAfterTheLast) {
    Chests_LevelUnlocks& unlocks = *Chests::LevelUnlock;
    Chests_Manager& manager = *Chests::Manager;
    unlocks.levelsToUnlockOnComplete = {3, 6};
    // The thresholds were replaced on a live object, so loading index 0 makes the text and the
    // start screen follow the new list.
    unlocks.Load(0);
    EXPECT_EQ(TextOf(unlocks.unlockString), "完成关卡 3");
    EXPECT_FALSE(Shown(manager.startScreenReadyObj));
    EXPECT_TRUE(manager.startScreenChestAnimation->IsPlaying("ChestStill"));

    // Level 2 is one short of the threshold 3. SetLevel alone is not relied on to refresh the
    // state; the check is called after each change.
    Levels::Manager->SetLevel(2);
    unlocks.CheckIfReadyToUnlock();
    EXPECT_FALSE(unlocks.IsReadyToUnlock());

    // Reaching the threshold is enough, it need not be passed.
    Levels::Manager->SetLevel(3);
    unlocks.CheckIfReadyToUnlock();
    EXPECT_TRUE(unlocks.IsReadyToUnlock());
    EXPECT_TRUE(Shown(manager.startScreenReadyObj));
    EXPECT_TRUE(manager.startScreenChestAnimation->IsPlaying("ChestShake"));

    Step();
    ASSERT_TRUE(Click(&Single<Btn_ChestLevelUnlock>().gameObject()));
    // The claim moves on to threshold 6, which level 3 does not reach, so the ready marker goes
    // and the chest stops shaking.
    EXPECT_EQ(unlocks.NextIndexToUnlock, 1);
    EXPECT_EQ(TextOf(unlocks.unlockString), "完成关卡 6");
    EXPECT_FALSE(Shown(manager.startScreenReadyObj));
    EXPECT_TRUE(manager.startScreenChestAnimation->IsPlaying("ChestStill"));
    EXPECT_TRUE(Shown(opening->chestPopupObj));
    // The new index is in the save record as soon as the claim is made, not only at a later save.
    EXPECT_NE(Store().GetString("SaveData_v2").find("\"chestLevelUnlockIndex\":1"), std::string::npos);
    ASSERT_TRUE(Click(&Single<Btn_ChestClaim>().gameObject()));

    // Two thresholds reached at once are claimed one at a time; after the last nothing is left.
    Levels::Manager->SetLevel(40);
    unlocks.CheckIfReadyToUnlock();
    EXPECT_TRUE(unlocks.IsReadyToUnlock());
    unlocks.ChestIsUnlocked();
    EXPECT_EQ(unlocks.NextIndexToUnlock, 2);
    EXPECT_EQ(TextOf(unlocks.unlockString), "");
    EXPECT_FALSE(unlocks.IsReadyToUnlock());
    EXPECT_FALSE(Shown(manager.startScreenReadyObj));
    EXPECT_TRUE(manager.startScreenChestAnimation->IsPlaying("ChestStill"));
    const int chests = Core::PlayerStats->chestsOpened;
    // A claim with no milestone left must change neither the index nor the number of chests
    // opened.
    unlocks.ChestIsUnlocked();
    EXPECT_EQ(unlocks.NextIndexToUnlock, 2);
    EXPECT_EQ(Core::PlayerStats->chestsOpened, chests);

    // The index survives a restart.
    Launch();
    Step(3);
    // Read from the registry again, since the reference unlocks was bound before the restart.
    EXPECT_EQ(Chests::LevelUnlock->NextIndexToUnlock, 2);
}

}  // namespace
}  // namespace RingtowerTest

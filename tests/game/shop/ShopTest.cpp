/*
 * Covers the skin shop, the booster popup and the gems paid for a rewarded video. Each shop item
 * pairs a colour scheme with flags for unlocked, active and selected once; loading, winning or
 * clicking an item changes these flags, and with them the tick, lock and badge, the scheme in use
 * and the saved record. The shop tests therefore check flags, visible marks and the exact saved
 * text together. The popup and video tests watch the gem balance instead, with prices met exactly
 * or missed by one.
 */
#include <gtest/gtest.h>

#include "game/core/colours/ColorManager.h"
#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/gems/GemManager.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/registry/Variables.h"
#include "game/frontend/save/ShopItemSave.h"
#include "game/frontend/screens/Btn_FrontEndNavigation.h"
#include "game/frontend/shop/BoostPopup.h"
#include "game/frontend/shop/Btn_BuyGems.h"
#include "game/frontend/shop/ShopItem.h"
#include "game/frontend/shop/ShopManager.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

// The record is compared as text, so field order and spacing count. It lists unlocked skins; the
// locked ones are left out.
constexpr const char* kFirstOnly =
    R"({"shopItems":[{"Id":0,"IsUnlocked":true,"IsActive":true,"IsSelectedOnce":true}]})";

class ShopTest : public FrontEndFixture {
protected:
    ShopManager& Shop() { return *Core::ShopManager; }
    ShopItem& Item(std::size_t i) { return *Shop().activeShopItems.at(i); }
    std::string Record() { return Store().GetString("ShopItemsData"); }
    // The shop is the page at index 1, and the wait lets the strip finish its glide before an item
    // is clicked.
    void OpenShopPage() {
        ASSERT_TRUE(Click(&Core::ScreenManager->buttonListLeftToRight.at(1)->gameObject()));
        StepSeconds(3);
    }
};

TEST_F(ShopTest, FreshGameOwnsAndWearsOnlyTheFirstSkin) {
    Step(3);
    const auto& schemes = Variables::Color->AllColorSchemes();
    // Stops the test early, because the checks after the relaunch reach for item 1.
    ASSERT_GE(schemes.size(), 2u);
    ASSERT_EQ(Shop().activeShopItems.size(), schemes.size());
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        ShopItem& item = Item(i);
        EXPECT_EQ(item.Id, schemes[i].Id());
        EXPECT_EQ(item.ballIconImage->sprite, schemes[i].ShopIconSprite());
        EXPECT_EQ(item.IsUnlocked, i == 0) << i;
        EXPECT_EQ(item.IsActive, i == 0) << i;
        EXPECT_EQ(Shown(item.tickObject), i == 0) << i;
        EXPECT_EQ(Shown(item.lockedObj), i != 0) << i;
        EXPECT_FALSE(Shown(item.badgeOfNewness)) << i;
    }
    EXPECT_TRUE(Item(0).IsSelectedOnce);
    EXPECT_FALSE(Shown(Shop().blinkingSkinObj));
    // Compared by address: the colour manager points at the entry in the scheme list itself.
    EXPECT_EQ(Core::ColorManager->standardColorScheme, &schemes[0]);
    EXPECT_EQ(Record(), kFirstOnly);

    // The second start finds the same shop.
    Launch();
    Step(3);
    EXPECT_TRUE(Item(0).IsActive);
    EXPECT_FALSE(Item(1).IsUnlocked);
    EXPECT_EQ(Record(), kFirstOnly);
}

TEST_F(ShopTest, TwoActiveEntriesLeaveTheLaterOneActive) {
    Step(3);
    // Entries are applied in list order: 3 becomes active, then 1 takes over. The last one, 99,
    // matches no item and is skipped, although it is marked active too.
    Shop().LoadAll(
        {ShopItemSave{3, true, true, true}, ShopItemSave{1, true, true, false}, ShopItemSave{99, true, true, true}});
    EXPECT_TRUE(Item(1).IsActive);
    EXPECT_FALSE(Item(3).IsActive);
    EXPECT_FALSE(Item(0).IsActive);
    // Selecting marks it selected once, so no badge is left.
    EXPECT_TRUE(Item(1).IsSelectedOnce);
    EXPECT_FALSE(Shown(Item(1).badgeOfNewness));
    EXPECT_EQ(Core::ColorManager->standardColorScheme, Item(1).Scheme);
    // Saved entries follow the order of the shop, not that of the list loaded, and the unknown id
    // 99 is gone.
    EXPECT_EQ(Record(), R"({"shopItems":[{"Id":0,"IsUnlocked":true,"IsActive":false,"IsSelectedOnce":true},)"
                        R"({"Id":1,"IsUnlocked":true,"IsActive":true,"IsSelectedOnce":true},)"
                        R"({"Id":3,"IsUnlocked":true,"IsActive":false,"IsSelectedOnce":true}]})");
}

TEST_F(ShopTest, ARecordWithNoActiveEntrySelectsNothing) {
    Step(3);
    const ColorScheme* before = Core::ColorManager->standardColorScheme;
    // Clears the active mark of the starting skin first, so that nothing is active when a list
    // without an active entry is loaded.
    Item(0).SetNotActive();
    Shop().LoadAll({ShopItemSave{2, true, false, false}});
    EXPECT_FALSE(Item(2).IsActive);
    // Unlocked but not yet selected once is the state that shows the badge, and one such item is
    // enough to make the shop's hint blink.
    EXPECT_TRUE(Shown(Item(2).badgeOfNewness));
    EXPECT_TRUE(Shown(Shop().blinkingSkinObj));
    EXPECT_EQ(Core::ColorManager->standardColorScheme, before);
}

// A record whose one entry names a skin that is not sold: the starting skin is still owned, can
// be selected, and stays in the record.
TEST_F(ShopTest, TheStartingSkinIsAlwaysOwned) {
    Step(3);  // a returning player
    // The record is written straight into the store, so it takes the relaunch for the game to read
    // it.
    Store().SetString("ShopItemsData",
                      R"({"shopItems":[{"Id":99,"IsUnlocked":true,"IsActive":true,"IsSelectedOnce":true}]})");
    Launch();
    Step(3);
    EXPECT_TRUE(Item(0).IsUnlocked);
    EXPECT_FALSE(Shown(Item(0).lockedObj));
    EXPECT_FALSE(Shown(Item(0).badgeOfNewness));
    // The start rewrites the record: the unknown id is dropped and skin 0 is added as owned and
    // selected once, yet not active, so no badge appears.
    EXPECT_EQ(Record(), R"({"shopItems":[{"Id":0,"IsUnlocked":true,"IsActive":false,"IsSelectedOnce":true}]})");

    OpenShopPage();
    ASSERT_TRUE(Click(&Item(0).gameObject()));
    EXPECT_TRUE(Item(0).IsActive);
    EXPECT_EQ(Record(), kFirstOnly);

    // An empty list, and a next start over the repaired record, keep it too.
    Store().SetString("ShopItemsData", R"({"shopItems":[]})");
    Launch();
    Step(3);
    EXPECT_TRUE(Item(0).IsUnlocked);
    Launch();
    Step(3);
    EXPECT_TRUE(Item(0).IsUnlocked);
}

TEST_F(ShopTest, WonSkinWearsABadgeUntilSelectedByAClick) {
    LaunchReturningPlayer();
    const ColorScheme& second = *Item(2).Scheme;
    // Winning a skin unlocks and saves it but leaves the current one in use; the new entry is
    // stored with IsSelectedOnce false, which keeps its badge across a save.
    Shop().UnlockItem(second);
    EXPECT_TRUE(Item(2).IsUnlocked);
    EXPECT_FALSE(Item(2).IsActive);
    EXPECT_TRUE(Shown(Item(2).badgeOfNewness));
    EXPECT_FALSE(Shown(Item(2).lockedObj));
    EXPECT_TRUE(Shown(Shop().blinkingSkinObj));
    EXPECT_EQ(Record(), R"({"shopItems":[{"Id":0,"IsUnlocked":true,"IsActive":true,"IsSelectedOnce":true},)"
                        R"({"Id":2,"IsUnlocked":true,"IsActive":false,"IsSelectedOnce":false}]})");

    // Winning it again changes nothing.
    Shop().UnlockItem(second);
    EXPECT_TRUE(Shown(Item(2).badgeOfNewness));
    EXPECT_FALSE(Item(2).IsSelectedOnce);

    OpenShopPage();
    // A locked item ignores the click.
    ASSERT_TRUE(Click(&Item(3).gameObject()));
    EXPECT_FALSE(Item(3).IsActive);
    EXPECT_TRUE(Item(0).IsActive);

    // One click moves the tick from item 0 to item 2, clears the badge and, as no other new skin
    // is left, stops the blinking.
    ASSERT_TRUE(Click(&Item(2).gameObject()));
    EXPECT_TRUE(Item(2).IsActive);
    EXPECT_TRUE(Shown(Item(2).tickObject));
    EXPECT_FALSE(Shown(Item(2).badgeOfNewness));
    EXPECT_FALSE(Item(0).IsActive);
    EXPECT_FALSE(Shown(Item(0).tickObject));
    EXPECT_FALSE(Shown(Shop().blinkingSkinObj));
    EXPECT_EQ(Core::ColorManager->standardColorScheme, &second);
    EXPECT_EQ(Record(), R"({"shopItems":[{"Id":0,"IsUnlocked":true,"IsActive":false,"IsSelectedOnce":true},)"
                        R"({"Id":2,"IsUnlocked":true,"IsActive":true,"IsSelectedOnce":true}]})");

    // Selecting the selected one saves again.
    Store().DeleteKey("ShopItemsData");
    // The key was deleted just before, so finding it again proves that this click wrote the record
    // although no flag changed.
    ASSERT_TRUE(Click(&Item(2).gameObject()));
    EXPECT_TRUE(Item(2).IsActive);
    EXPECT_TRUE(Store().HasKey("ShopItemsData"));
}

TEST_F(ShopTest, IsItemUnlockedAnswersForTheScheme) {
    Step(3);
    EXPECT_TRUE(Shop().IsItemUnlocked(*Item(0).Scheme));
    EXPECT_FALSE(Shop().IsItemUnlocked(*Item(1).Scheme));
    // A scheme with an id that no item carries counts as locked, and unlocking it must simply
    // return.
    ColorScheme stranger;
    stranger._id = 12345;
    EXPECT_FALSE(Shop().IsItemUnlocked(stranger));
    Shop().UnlockItem(stranger);  // nothing to unlock
}

class BoostPopupTest : public FrontEndFixture {
protected:
    // The popup is activated directly over a running level, then given a frame before the tests
    // click it.
    void SetUp() override {
        FrontEndFixture::SetUp();
        LaunchReturningPlayer();
        ASSERT_TRUE(PlayUntilFiring());
        boost = &Single<BoostPopup>();
        boost->gameObject().SetActive(true);
        Step();
    }
    BoostPopup* boost = nullptr;
};

TEST_F(BoostPopupTest, ShortOfGemsShowsTheHintForTwoSecondsRestartedByAnotherClick) {
    // One gem short of the 150 that the next test pays.
    Core::GemManager->SetGems(149);
    const int slowMos = PowerUps::PowerUpsManager->SlowMoCount;
    ASSERT_TRUE(Click(boost->buttonObj));
    EXPECT_TRUE(Shown(boost->tipsObj));
    StepSeconds(1.5);
    ASSERT_TRUE(Click(boost->buttonObj));
    // The second click at 1.5 s restarts the two seconds, so the hint lasts until 3.5 s: still
    // shown at 3.0 s, gone at 3.6 s.
    StepSeconds(1.5);
    EXPECT_TRUE(Shown(boost->tipsObj));  // 3 s after the first click, 1.5 s after the second
    StepSeconds(0.6);
    EXPECT_FALSE(Shown(boost->tipsObj));
    EXPECT_TRUE(Shown(&boost->gameObject()));
    EXPECT_EQ(Core::GemManager->Gems, 149);
    EXPECT_EQ(PowerUps::PowerUpsManager->SlowMoCount, slowMos);
}

TEST_F(BoostPopupTest, ExactPriceBuysThreeAndCloses) {
    Core::GemManager->SetGems(150);
    // The count is read first because the purchase adds three to whatever the player already has.
    const int slowMos = PowerUps::PowerUpsManager->SlowMoCount;
    ASSERT_TRUE(Click(boost->buttonObj));
    EXPECT_FALSE(Shown(&boost->gameObject()));
    EXPECT_EQ(Core::GemManager->Gems, 0);
    EXPECT_EQ(PowerUps::PowerUpsManager->SlowMoCount, slowMos + 3);
}

TEST_F(BoostPopupTest, TintAndBackKeyCloseWithoutPausing) {
    TapAt({5, 5});
    EXPECT_FALSE(Shown(&boost->gameObject()));
    boost->gameObject().SetActive(true);
    Step();
    // The popup takes this press for itself; the same press must not also open the pause menu or
    // stop the clock.
    PressBack();
    EXPECT_FALSE(Shown(&boost->gameObject()));
    EXPECT_FALSE(Shown(Named("PauseMenu")));
    EXPECT_EQ(scene().clock().timeScale(), 1);
}

class FreeGemsTest : public FrontEndFixture {};

TEST_F(FreeGemsTest, RewardedVideoPaysExactly250AndAFailedOneNothing) {
    // The launch argument sets how the video ends: "fail" must leave the balance as it was, "ok"
    // must pay.
    LaunchReturningPlayer("fail");
    Btn_BuyGems& button = Single<Btn_BuyGems>();
    ASSERT_TRUE(Click(&Core::ScreenManager->buttonListLeftToRight.at(1)->gameObject()));
    StepSeconds(3);
    const int before = Core::GemManager->Gems;
    ASSERT_TRUE(Click(&button.gameObject()));
    StepSeconds(1);
    EXPECT_EQ(Core::GemManager->Gems, before);

    Launch("ok");
    Step(3);
    // A known balance makes the reward exact: 100 + 250 = 350.
    Core::GemManager->SetGems(100);
    ASSERT_TRUE(Click(&Core::ScreenManager->buttonListLeftToRight.at(1)->gameObject()));
    StepSeconds(3);
    // The button is looked up again after the relaunch instead of using the reference taken in the
    // earlier run.
    ASSERT_TRUE(Click(&Single<Btn_BuyGems>().gameObject()));
    StepSeconds(1);
    EXPECT_EQ(Core::GemManager->Gems, 350);
}

}  // namespace
}  // namespace RingtowerTest

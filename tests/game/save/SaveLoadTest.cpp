// Saved state through the real scene: what a fresh install stores, what a second start restores,
// and what a damaged store does to the game.
#include <chrono>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/flow/GameFlow.h"
#include "game/core/gems/Gem.h"
#include "game/core/gems/GemManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/lives/Lives.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/registry/Variables.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/rating/RatingManager.h"
#include "game/frontend/save/JsonDateTime.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/save/SaveData.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/ScopedWallClock.h"
#include "platform/engine/time/WallClock.h"
#include "platform/engine/ui/Text.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/game/GameSceneFixture.h"

using namespace Ringtower;
using namespace std::chrono_literals;

namespace {

// Runs the real scene on a data folder that survives a restart within a test, so that one launch
// can read what another left. Build() starts a launch, and its records are loaded only when the
// scene is stepped.
class SaveLoadTest : public RingtowerTest::GameSceneFixture {
protected:
    // Goes through the running game's SaveLoad, so it needs a built scene and follows the game to
    // its new store after a relaunch.
    Store::PreferenceStore& Store() { return *Core::SaveLoad->store; }
    // Keeps a missing key apart from one that holds an empty text; the two mean different things
    // for the rating.
    std::optional<std::string> Stored(const char* key) {
        if (!Store().HasKey(key)) return std::nullopt;
        return Store().GetString(key);
    }
    // Writes values as another launch (or another program) would have left them, then launches.
    void LaunchWith(std::initializer_list<std::pair<const char*, std::string>> values) {
        // The game goes first, so that nothing it still writes can land on top of the values. The
        // inner block then closes this store before the new launch opens the same folder.
        game.reset();
        {
            Store::PreferenceStore store{Store::DataFolder(data.path())};
            for (auto& [key, value] : values) store.SetString(key, value);
        }
        Build();
    }
    // The start-up load runs one frame after start.
    void StepPastLoad() { Step(3); }
    float Mixer(const char* parameter) {
        // No test expects this starting value, so a parameter the mixer does not know fails the
        // check instead of passing by chance.
        float v = 12345;
        AudioManager::Settings->masterMixer->GetFloat(parameter, v);
        return v;
    }
};

TEST_F(SaveLoadTest, FreshInstallStoresItsDefaultsAtTheFirstStart) {
    // Building the scene alone stores nothing; the defaults are written by the load in the steps
    // that follow.
    EXPECT_FALSE(Stored(SaveLoad::kSaveDataKey));
    StepPastLoad();

    EXPECT_TRUE(Core::SaveLoad->IsANewGame());
    EXPECT_EQ(Core::GemManager->Gems, 0);
    EXPECT_EQ(Levels::Manager->CurrentLevel, 0);
    const int slowMos = PowerUps::PowerUpsManager->startingNumberOfSlowMos;
    const int rapidFires = PowerUps::PowerUpsManager->startingNumberOfRapidFires;
    EXPECT_EQ(PowerUps::PowerUpsManager->SlowMoCount, slowMos);
    EXPECT_EQ(PowerUps::PowerUpsManager->RapidFireCount, rapidFires);
    EXPECT_EQ(Chests::LevelUnlock->NextIndexToUnlock, 0);
    EXPECT_TRUE(AudioManager::Settings->IsMusicOn);
    EXPECT_TRUE(AudioManager::Settings->IsSFXOn);
    EXPECT_EQ(Core::PlayerStats->SaveData(), PlayerStatsSave{});
    EXPECT_FALSE(Core::RatingManager->HasRatedGame());
    // An end that is not in the future means that no extra life is running.
    EXPECT_LE(Core::Lives->ExtraLifeEndTime, Engine::WallClock::Now());

    // Compares the whole text, which pins the names, order and spacing of the members as well as
    // their values. The two power-up counts come from the scene's own settings, so changing those
    // does not break the test.
    EXPECT_EQ(Stored(SaveLoad::kSaveDataKey),
              R"({"highScore":0,"gems":0,"slowMoCount":)" + std::to_string(slowMos) + R"(,"rapidFireCount":)" +
                  std::to_string(rapidFires) +
                  R"(,"level":0,"chestLevelUnlockIndex":0,"isMusicOn":true,"isSFXOn":true})");
    // A new player owns exactly one colour scheme, the first in the list, and it is already in
    // use.
    const int firstId = Variables::Color->AllColorSchemes().front().Id();
    EXPECT_EQ(Stored(SaveLoad::kShopItemsKey), R"({"shopItems":[{"Id":)" + std::to_string(firstId) +
                                                   R"(,"IsUnlocked":true,"IsActive":true,"IsSelectedOnce":true}]})");
    // Statistics, lives and the rating get no record from a first start. For the rating this is
    // essential, as a record of any content would count as rated.
    EXPECT_FALSE(Stored(SaveLoad::kPlayerStatsKey));
    EXPECT_FALSE(Stored(SaveLoad::kLivesKey));
    EXPECT_FALSE(Stored(SaveLoad::kHasRatedKey));
}

TEST_F(SaveLoadTest, SecondStartRestoresEveryValueAndWritesTheSameRecordBack) {
    // Lets the first launch store its defaults, so the second one starts from replaced records and
    // not from an empty store.
    StepPastLoad();
    const std::string record =
        R"({"highScore":0,"gems":345,"slowMoCount":1,"rapidFireCount":4,"level":7,"chestLevelUnlockIndex":1,"isMusicOn":false,"isSFXOn":true})";
    const std::string stats =
        R"({"attempts":9,"successes":7,"fails":2,"bossesBeaten":0,"paintFired":120,"floorsFilled":40,"chestsOpened":1,"timeInGame":90061})";
    LaunchWith({{SaveLoad::kSaveDataKey, record}, {SaveLoad::kPlayerStatsKey, stats}});
    StepPastLoad();

    EXPECT_FALSE(Core::SaveLoad->IsANewGame());
    EXPECT_EQ(Core::GemManager->Gems, 345);
    EXPECT_EQ(PowerUps::PowerUpsManager->SlowMoCount, 1);
    EXPECT_EQ(PowerUps::PowerUpsManager->RapidFireCount, 4);
    EXPECT_EQ(Levels::Manager->CurrentLevel, 7);
    EXPECT_EQ(Chests::LevelUnlock->NextIndexToUnlock, 1);
    EXPECT_FALSE(AudioManager::Settings->IsMusicOn);
    // Music that is off puts its mixer parameter at -80, while the sound effects, still on, stand
    // at 6.
    EXPECT_FLOAT_EQ(Mixer("musicVol"), -80);
    EXPECT_FLOAT_EQ(Mixer("sfxVol"), 6);
    // Loading writes the record again, and it must come out character for character the same, with
    // no value replaced by a default on the way.
    EXPECT_EQ(Stored(SaveLoad::kSaveDataKey), record);

    PlayerStats& panel = *Core::PlayerStats;
    EXPECT_EQ(panel.SaveData().ToJson(), stats);
    ASSERT_NE(panel.attemptsText, nullptr);
    EXPECT_EQ(panel.attemptsText->text(), "9");
    EXPECT_EQ(panel.paintFiredText->text(), "120");
    // 90061 seconds are one day, one hour, one minute and one second; the day is not shown.
    EXPECT_EQ(panel.timeInGameText->text(), "01:01:01");
    // A saved game waits for the play button.
    StepSeconds(4);
    EXPECT_FALSE(Core::GameFlow->IsGameRunning());
}

// Before the start-up load the managers hold their defaults; a save then would wipe the progress.
TEST_F(SaveLoadTest, SavesBeforeTheStartUpLoadLeaveTheStoredRecordsAlone) {
    const std::string record =
        R"({"highScore":0,"gems":345,"slowMoCount":1,"rapidFireCount":4,"level":7,"chestLevelUnlockIndex":1,"isMusicOn":true,"isSFXOn":true})";
    const std::string stats =
        R"({"attempts":9,"successes":7,"fails":2,"bossesBeaten":0,"paintFired":120,"floorsFilled":40,"chestsOpened":1,"timeInGame":61})";
    const std::string shop = R"({"shopItems":[{"Id":0,"IsUnlocked":true,"IsActive":true,"IsSelectedOnce":true}]})";
    const std::string lives = R"({"value":125911584000000000})";
    LaunchWith({{SaveLoad::kSaveDataKey, record},
                {SaveLoad::kPlayerStatsKey, stats},
                {SaveLoad::kShopItemsKey, shop},
                {SaveLoad::kLivesKey, lives}});
    SaveLoad& save = *Core::SaveLoad;
    // No step has been made since the launch, so the load is still to come and all four saves have
    // to do nothing.
    save.SaveGame();
    save.SavePlayerData();
    save.SaveShopItems();
    save.SaveLives();
    EXPECT_EQ(Stored(SaveLoad::kSaveDataKey), record);
    EXPECT_EQ(Stored(SaveLoad::kPlayerStatsKey), stats);
    EXPECT_EQ(Stored(SaveLoad::kShopItemsKey), shop);
    EXPECT_EQ(Stored(SaveLoad::kLivesKey), lives);
    StepPastLoad();
    // The load then finds the untouched records. Had a save gone through, the gems here would be
    // the default 0.
    EXPECT_EQ(Core::GemManager->Gems, 345);
    EXPECT_EQ(Stored(SaveLoad::kSaveDataKey), record);
    EXPECT_EQ(Core::PlayerStats->attempts, 9);
}

TEST_F(SaveLoadTest, HasRatedOfAnyContentCountsAsRated) {
    // The text is not read for its meaning: false, nothing and nonsense all count as rated,
    // because the key exists.
    for (const char* value : {R"({"hasRatedGame":true})", R"({"hasRatedGame":false})", "", "nonsense"}) {
        SCOPED_TRACE(value);
        LaunchWith({{SaveLoad::kHasRatedKey, value}});
        StepPastLoad();
        EXPECT_TRUE(Core::RatingManager->HasRatedGame());
    }
}

TEST_F(SaveLoadTest, ConfirmedRatingIsStoredAndReadAtTheNextStart) {
    StepPastLoad();
    Core::SaveLoad->SaveHasRated();
    EXPECT_EQ(Stored(SaveLoad::kHasRatedKey), R"({"hasRatedGame":true})");
    // Starts again on the same data folder, so the rating can only come from the stored record.
    Build();
    StepPastLoad();
    EXPECT_TRUE(Core::RatingManager->HasRatedGame());
}

// Every key holds something the game did not write: the game still starts, the values read as
// 0, false or empty, and the next saves write valid records again.
TEST_F(SaveLoadTest, DamagedValuesReadAsDefaultsAndTheNextSaveIsValid) {
    // Each record is damaged in its own way: an object cut off before its closing brace, an array
    // where an object belongs, a text in place of the list and of the number, and control
    // characters.
    LaunchWith(
        {{SaveLoad::kSaveDataKey, "{\"gems\":\"lots\",\"level\":-3,\"chestLevelUnlockIndex\":-1,\"isSFXOn\":true"},
         {SaveLoad::kPlayerStatsKey, "[1,2,3]"},
         {SaveLoad::kShopItemsKey, R"({"shopItems":"all"})"},
         {SaveLoad::kLivesKey, R"({"value":"tomorrow"})"},
         {SaveLoad::kHasRatedKey, "\x01\x02"}});
    StepPastLoad();

    // A game record that exists, readable or not, makes this a returning player. So the power-up
    // counts read as 0 below and the starting numbers of a new game are not given.
    EXPECT_FALSE(Core::SaveLoad->IsANewGame());
    EXPECT_EQ(Core::GemManager->Gems, 0);
    EXPECT_EQ(Levels::Manager->CurrentLevel, 0);
    EXPECT_EQ(Chests::LevelUnlock->NextIndexToUnlock, 0);
    EXPECT_EQ(Core::PlayerStats->SaveData(), PlayerStatsSave{});
    EXPECT_LE(Core::Lives->ExtraLifeEndTime, Engine::WallClock::Now());
    EXPECT_TRUE(Core::RatingManager->HasRatedGame());

    // The truncated record was not JSON at all: every member reads as 0 or false.
    EXPECT_EQ(
        Stored(SaveLoad::kSaveDataKey),
        R"({"highScore":0,"gems":0,"slowMoCount":0,"rapidFireCount":0,"level":0,"chestLevelUnlockIndex":0,"isMusicOn":false,"isSFXOn":false})");

    // A game played and ended writes the statistics and the game record in the exact form.
    Core::GameFlow->StartGame();
    StepSeconds(1);
    Core::GameFlow->EndGame(false);
    StepSeconds(1);
    auto stats = Stored(SaveLoad::kPlayerStatsKey);
    ASSERT_TRUE(stats);
    // Reading the record and writing it again must give the same text, which shows that it holds
    // just the known members in the known form.
    const PlayerStatsSave read = PlayerStatsSave::FromJson(*stats);
    EXPECT_EQ(read.attempts, 1);
    EXPECT_EQ(read.fails, 1);
    EXPECT_EQ(read.ToJson(), *stats);
    EXPECT_EQ(SaveData::FromJson(*Stored(SaveLoad::kSaveDataKey)).ToJson(), *Stored(SaveLoad::kSaveDataKey));
}

// Values at the ends of their range in a saved record: the level stays at the last one and shows
// its number, gems stop at the top, and nothing saved afterwards is negative.
TEST_F(SaveLoadTest, ExtremeStoredValuesStayInRange) {
    LaunchWith({{SaveLoad::kSaveDataKey, R"({"gems":2147483647,"level":2147483647,"isSFXOn":true})"}});
    StepPastLoad();
    EXPECT_EQ(Levels::Manager->CurrentLevel, LevelManager::kMaxLevel);
    EXPECT_EQ(GameFlow::LevelLabel(Levels::Manager->CurrentLevel), "关卡 1000000000");
    // The label is one above the level, so the highest int shows as 2147483648. The addition has
    // to be made in a type wider than 32 bits or it would overflow.
    EXPECT_EQ(GameFlow::LevelLabel(std::numeric_limits<int>::max()), "关卡 2147483648");
    // There is no level after the last one, so moving on leaves the number where it is.
    Levels::Manager->NextLevel();
    EXPECT_EQ(Levels::Manager->CurrentLevel, LevelManager::kMaxLevel);

    // The cast picks the overload that takes a gem object, here with none given. The gems already
    // stand at 2147483647, so this one and the 250 after it must not wrap round to a negative
    // number.
    Core::GemManager->CollectGem(static_cast<Gem*>(nullptr));
    Core::GemManager->AwardGems(250);
    EXPECT_EQ(Core::GemManager->Gems, std::numeric_limits<std::int32_t>::max());
    Core::SaveLoad->SaveGame();
    SaveData saved = SaveData::FromJson(*Stored(SaveLoad::kSaveDataKey));
    EXPECT_EQ(saved.gems, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(saved.level, LevelManager::kMaxLevel);

    // The last level can still be started (its boss rule and ring counts are in range).
    Core::GameFlow->StartGame();
    StepSeconds(3);
    EXPECT_TRUE(Core::GameFlow->IsGameRunning());
    EXPECT_GT(Levels::Manager->TotalFloors, 0);

    // The opposite end: a negative number of gems in the record is loaded as 0.
    LaunchWith({{SaveLoad::kSaveDataKey, R"({"gems":-2147483648,"level":0})"}});
    StepPastLoad();
    EXPECT_EQ(Core::GemManager->Gems, 0);
    // The first call takes 0 to -2147483647. The second would go past the lowest 32-bit value and
    // stops on it instead of wrapping to a positive number.
    Core::GemManager->SpendGems(std::numeric_limits<int>::max());
    Core::GemManager->SpendGems(std::numeric_limits<int>::max());
    EXPECT_EQ(Core::GemManager->Gems, std::numeric_limits<std::int32_t>::min());
}

TEST_F(SaveLoadTest, ExtraLifeKeepsItsEndAcrossAClosedApp) {
    // Whole seconds: the stored time keeps 100 ns steps only.
    Engine::WallClock::TimePoint now = std::chrono::floor<std::chrono::seconds>(Engine::WallClock::Now());
    // The lambda holds now by reference, so changing the variable moves the game's wall clock. The
    // replacement outlives the relaunch below and so covers the time the app is closed.
    Engine::ScopedWallClock clock([&] { return now; });
    StepPastLoad();

    // Set here so that the expected end does not depend on the value in the scene.
    Core::Lives->minutesForExtraLife = 10;
    Core::Lives->AwardTenMinuteLife();
    const Engine::WallClock::TimePoint end = now + 10min;
    // Awarding the life stores its end at once; no save is asked for.
    ASSERT_TRUE(Stored(SaveLoad::kLivesKey));
    EXPECT_EQ(JsonDateTime::FromJson(*Stored(SaveLoad::kLivesKey)).value, JsonDateTime::FromTime(end).value);

    now += 3min;
    game.reset();  // the app closes...
    now += 2min;   // ...for two minutes
    Build();
    StepPastLoad();
    EXPECT_EQ(Core::Lives->ExtraLifeEndTime, end);
    // The end is stored as a point in time and not as time left, so the closed minutes count as
    // well: 10 - 3 - 2 = 5.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(Core::Lives->ExtraLifeEndTime - now), 5min);
}

TEST_F(SaveLoadTest, NoExtraLifeStoredMeansNoneRunning) {
    Engine::WallClock::TimePoint now = Engine::WallClock::Now();
    Engine::ScopedWallClock clock([&] { return now; });
    StepPastLoad();
    // With the clock standing still, the end can be compared exactly: with nothing stored it is
    // the present moment, so no time is left.
    EXPECT_EQ(Core::Lives->ExtraLifeEndTime, now);
    EXPECT_FALSE(Stored(SaveLoad::kLivesKey));
}

TEST_F(SaveLoadTest, JumpToLevelAppliesAfterTheRecordIsWritten) {
    game.reset();
    Build();
    // Set between the launch and the first step, because the start-up load is what reads the
    // setting.
    Core::DebugSettings->JumpToLevel = true;
    Core::DebugSettings->LevelToJumpTo = 14;
    StepPastLoad();
    EXPECT_EQ(Levels::Manager->CurrentLevel, 14);
    // The jump changes the running game only. The record was written before it and still holds
    // level 0.
    EXPECT_EQ(SaveData::FromJson(*Stored(SaveLoad::kSaveDataKey)).level, 0);
}

// Time in game counts the scaled game clock from the start of a game, rounded to whole seconds
// with halves to the even neighbour.
TEST_F(SaveLoadTest, TimeInGameRoundsHalvesToEven) {
    PlayerStats& stats = *Core::PlayerStats;  // clock at 0: nothing stepped yet
    ASSERT_EQ(scene().clock().time(), 0.0);
    // 2.5 and 3.5 tell the rules apart: rounding halves up would give 3 and 4, rounding to even
    // gives 2 and 4. For 59.5 the even neighbour is 60.
    const struct {
        double elapsed;
        int added;
    } cases[] = {{2.5, 2}, {3.5, 4}, {0.49, 0}, {0.51, 1}, {59.5, 60}};
    for (auto c : cases) {
        // The time adds up over games, so each case looks at the difference and not at the total.
        const int before = stats.timeInGame;
        // The clock stands at 0, so a start at -2.5 makes the elapsed time 0 - (-2.5) = 2.5
        // seconds without a step.
        stats.startTime = -c.elapsed;
        stats.SetEndTime();
        EXPECT_EQ(stats.timeInGame - before, c.added) << c.elapsed;
    }
}

}  // namespace

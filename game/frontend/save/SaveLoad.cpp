/*
 * Moves progress between the managers and the preference store, one JSON record per key. A save
 * gathers the managers' current values and writes them; a load reads the record, or falls back to
 * starting values, and hands the result to the managers. Except for the rating marker, a save does
 * nothing until the matching load has run. The managers are reached through registries without
 * null checks, so they must be registered first.
 */
#include "game/frontend/save/SaveLoad.h"

#include <string>

#include "game/core/gems/GemManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/lives/Lives.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/scoring/Scoring.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/rating/RatingManager.h"
#include "game/frontend/save/HasRatedGame.h"
#include "game/frontend/save/JsonDateTime.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/save/PlayerStatsSave.h"
#include "game/frontend/save/SaveData.h"
#include "game/frontend/save/ShopItemSaveData.h"
#include "game/frontend/shop/ShopManager.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/store/PreferenceStore.h"

namespace Ringtower {

SaveLoad::SaveLoad() = default;
// Defined here because the header only forward-declares PreferenceStore, and the unique_ptr needs
// the full type to delete it.
SaveLoad::~SaveLoad() = default;

void SaveLoad::UseStore(std::unique_ptr<Store::PreferenceStore> owned) {
    owned_ = std::move(owned);
    // A plain alias of the owned store; replacing the store here destroys the one owned before.
    store = owned_.get();
}

// False without a store too, so the loads below take their no-record path and never dereference a
// null store.
bool SaveLoad::Has(const char* key) const {
    return store && store->HasKey(key);
}

void SaveLoad::Write(const char* key, const std::string& value) {
    if (store) store->SetString(key, value);
}

void SaveLoad::SaveGame() {
    if (restoring_ || !gameLoaded_) return;
    SaveData r;
    r.highScore = Core::Scoring->HighScore;
    r.gems = Core::GemManager->Gems;
    r.slowMoCount = PowerUps::PowerUpsManager->SlowMoCount;
    r.rapidFireCount = PowerUps::PowerUpsManager->RapidFireCount;
    r.level = Levels::Manager->CurrentLevel;
    r.chestLevelUnlockIndex = Chests::LevelUnlock->NextIndexToUnlock;
    r.isMusicOn = AudioManager::Settings->IsMusicOn;
    r.isSFXOn = AudioManager::Settings->IsSFXOn;
    Write(kSaveDataKey, r.ToJson());
}

bool SaveLoad::LoadGame() {
    // Holds SaveGame back while values go out one by one. A save set off by one of these setters
    // would mix restored values with defaults.
    restoring_ = true;
    bool existed = false;
    if (Has(kSaveDataKey)) {
        existed = true;
        isANewGame_ = false;
        // Only a missing key starts a new game. Damaged text still lands here and reads as zeros
        // with music and effects off, whereas a new game turns both on.
        SaveData r = SaveData::FromJson(store->GetString(kSaveDataKey));
        // Indices below zero cannot come from the game; they would index before the lists.
        if (r.level < 0) r.level = 0;
        if (r.chestLevelUnlockIndex < 0) r.chestLevelUnlockIndex = 0;
        // Nor can a negative gem count; an edited one would only ever be spent further below zero.
        if (r.gems < 0) r.gems = 0;
        Core::GemManager->SetGems(r.gems);
        Core::Scoring->SetHighScore(r.highScore);
        PowerUps::PowerUpsManager->LoadSave(r.slowMoCount, r.rapidFireCount);
        Levels::Manager->SetLevel(r.level);
        Chests::LevelUnlock->Load(r.chestLevelUnlockIndex);
        AudioManager::Settings->LoadSettings(r.isMusicOn, r.isSFXOn);
    } else {
        Core::GemManager->SetGems(0);
        Core::Scoring->SetHighScore(0);
        Levels::Manager->SetLevel(0);
        isANewGame_ = true;
        PowerUps::PowerUpsManager->NewSave();
        Chests::LevelUnlock->Load(0);
        AudioManager::Settings->LoadSettings(true, true);
    }
    restoring_ = false;
    gameLoaded_ = true;
    // Both flags must be set as above first, or this call would return at once. It writes the
    // corrected values back, or creates the record of a new game, so that the next load finds the
    // key.
    SaveGame();

    // Comes after the save, which therefore holds the restored level and not the debug one.
    if (Core::DebugSettings->JumpToLevel) Levels::Manager->SetLevel(Core::DebugSettings->LevelToJumpTo);
    return existed;
}

void SaveLoad::SaveShopItems() {
    if (!shopLoaded_) return;
    ShopItemSaveData r;
    r.shopItems = Core::ShopManager->SaveAll();
    Write(kShopItemsKey, r.ToJson());
}

void SaveLoad::LoadShopItems() {
    shopLoaded_ = true;  // the load's own selection saves the record
    if (Has(kShopItemsKey)) {
        Core::ShopManager->LoadAll(ShopItemSaveData::FromJson(store->GetString(kShopItemsKey)).shopItems);
    } else {
        Core::ShopManager->NewSave();
    }
}

void SaveLoad::SavePlayerData() {
    if (statsLoaded_) Write(kPlayerStatsKey, Core::PlayerStats->SaveData().ToJson());
}

void SaveLoad::LoadPlayerData() {
    statsLoaded_ = true;
    // Without a record the counters keep their present values, and the panel is not refreshed from
    // here.
    if (Has(kPlayerStatsKey)) Core::PlayerStats->LoadData(PlayerStatsSave::FromJson(store->GetString(kPlayerStatsKey)));
}

void SaveLoad::SaveLives() {
    if (livesLoaded_) Write(kLivesKey, JsonDateTime::FromTime(Core::Lives->ExtraLifeEndTime).ToJson());
}

void SaveLoad::LoadLives() {
    livesLoaded_ = true;
    // With no usable record the extra life ends now, which leaves no time on it.
    Engine::WallClock::TimePoint end = Engine::WallClock::Now();
    if (Has(kLivesKey)) {
        // A time the clock cannot hold (a damaged record) means no extra life is running.
        if (auto stored = JsonDateTime::FromJson(store->GetString(kLivesKey)).ToTime()) end = *stored;
    }
    Core::Lives->LoadData(end);
}

void SaveLoad::SaveHasRated() {
    // Needs no loaded flag: the record is a constant, so no manager's default can overwrite
    // progress.
    Write(kHasRatedKey, HasRatedGame{}.ToJson());
}

void SaveLoad::LoadHasRated() {
    if (Has(kHasRatedKey)) Core::RatingManager->SetHasDoneRating();
}

}  // namespace Ringtower

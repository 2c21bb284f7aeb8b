#pragma once
#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/store/PreferenceStore.h"

namespace Ringtower {

// Owns the five saved keys and their records: gathers the managers' values into a record and
// stores it, and at start-up reads each record back and hands the values out.
class SaveLoad : public Engine::Component {
public:
    static constexpr const char* kSaveDataKey = "SaveData_v2";
    static constexpr const char* kPlayerStatsKey = "PlayerStats_v2";
    static constexpr const char* kShopItemsKey = "ShopItemsData";
    static constexpr const char* kLivesKey = "Lives_v2";
    static constexpr const char* kHasRatedKey = "HasRated";

    SaveLoad();
    ~SaveLoad() override;

    // Scene field: the preference store the records live in (without one nothing is kept).
    Store::PreferenceStore* store = nullptr;
    // Hands the store over to this component for the scene's lifetime.
    void UseStore(std::unique_ptr<Store::PreferenceStore> owned);

    // True when no game record existed at the load.
    bool IsANewGame() const { return isANewGame_; }

    // The saves of one moment (the load, the end of a game, an opened chest) made while the
    // returned guard lives reach the disk together, with one sync.
    Store::PreferenceStore::Transaction SaveTogether() { return Store::PreferenceStore::Transaction(store); }

    void SaveGame();
    bool LoadGame();
    void SaveShopItems();
    void LoadShopItems();
    void SavePlayerData();
    void LoadPlayerData();
    void SaveLives();
    void LoadLives();
    void SaveHasRated();
    void LoadHasRated();

private:
    bool Has(const char* key) const;
    void Write(const char* key, const std::string& value);

    std::unique_ptr<Store::PreferenceStore> owned_;
    bool isANewGame_ = false;
    bool restoring_ = false;  // inside LoadGame: no half-restored record is written
    // A record is written only once its load has run: before that the managers hold their
    // defaults, and writing them would overwrite the player's progress.
    bool gameLoaded_ = false;
    bool shopLoaded_ = false;
    bool statsLoaded_ = false;
    bool livesLoaded_ = false;
};

}  // namespace Ringtower

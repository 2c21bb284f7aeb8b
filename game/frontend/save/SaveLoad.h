#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class SaveLoad : public Engine::Component {
public:
    void SaveLives() {}
    bool LoadGame() { return false; }
    void LoadShopItems() {}
    void LoadPlayerData() {}
    void LoadLives() {}
    void LoadHasRated() {}
    void SavePlayerData() {}
    void SaveGame() {}
};

}  // namespace Ringtower

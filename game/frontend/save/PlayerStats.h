#pragma once
#include <cstdint>
#include <string>

#include "game/frontend/save/PlayerStatsSave.h"
#include "platform/engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Ringtower {

// The player's lifetime counters, the statistics record they feed and the panel that shows them.
class PlayerStats : public Engine::Component {
public:
    // Scene fields: the panel's labels.
    Engine::Text* attemptsText = nullptr;
    Engine::Text* successesText = nullptr;
    Engine::Text* failsText = nullptr;
    Engine::Text* bossesBeatenText = nullptr;
    Engine::Text* paintFiredText = nullptr;
    Engine::Text* floorsFilledText = nullptr;
    Engine::Text* chestsOpenedText = nullptr;
    Engine::Text* timeInGameText = nullptr;

    std::int32_t attempts = 0;
    std::int32_t successes = 0;
    std::int32_t fails = 0;
    std::int32_t bossesBeaten = 0;
    std::int32_t paintFired = 0;
    std::int32_t floorsFilled = 0;
    std::int32_t chestsOpened = 0;
    std::int32_t timeInGame = 0;  // whole seconds
    double startTime = 0;         // game clock at the start of the running game

    void AddAttempt();
    void SetStartTime();
    void AddSuccess();
    void AddBossBeaten();
    void AddFail();
    void AddPaintFired();
    void AddFloorsFilled();
    void AddChestOpened();
    void SetEndTime();
    std::int32_t ChestsOpened() const { return chestsOpened; }

    PlayerStatsSave SaveData() const;
    void LoadData(const PlayerStatsSave& record);
    void UpdateUI();

    // "HH:MM:SS" with the hour within the day.
    static std::string FormatTimeInGame(std::int32_t seconds);
};

}  // namespace Ringtower

#pragma once
#include <string>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ringtower {

// The game's spine: loads the saved state one frame after start, shows the front end, starts a
// level, ends it as won or lost, saves, and starts the next one.
class GameFlow : public Engine::Component {
public:
    // Scene fields.
    Engine::Text* levelText = nullptr;
    Engine::Text* bossLevelText = nullptr;
    Engine::GameObject* bossButtonObj = nullptr;
    float buttonAnimWait = 0.5f;
    Engine::GameObject* buttonLevelUpObj = nullptr;
    Engine::GameObject* loadingScreen = nullptr;

    bool IsGameRunning() const { return isGameRunning; }

    void StartGame();
    void EndGame(bool wasWon);
    void RestartGame();
    void FinaliseGame();

    // "关卡 " followed by the level number as the player knows it.
    static std::string LevelLabel(int levelIndex);

    // A new player's first level starts no sooner than this after start-up (game clock).
    static constexpr double kNewPlayerDelay = 2.5;

protected:
    void Start() override;

private:
    Engine::Routine LoadRoutine();
    Engine::Routine WaitUntilPopupsAreClosed(bool wasWon);
    Engine::Routine DoLevelButtonUpdate();
    void ShowLevelButton();

    bool isGameRunning = false;
};

}  // namespace Ringtower

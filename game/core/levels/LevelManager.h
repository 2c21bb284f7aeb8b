#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Ringtower {

// Progress through the levels: the level index and the rings done in the running game.
class LevelManager : public Engine::Component {
public:
    // Scene fields.
    Engine::Text* floorsDoneText = nullptr;
    Engine::Text* floorsToDoText = nullptr;

    // The last level index: a saved index beyond it (an edited or damaged save) stays at it, so
    // that every count made from the level (its number, floors, balls, difficulty, the boss
    // rule) stays in range.
    static constexpr int kMaxLevel = 999'999'999;

    int CurrentLevel = 0;  // 0-based; the player sees CurrentLevel + 1
    int CurrentFloor = 0;  // rings completed in this game = index of the ring in play
    int TotalFloors = 0;
    bool ContinueAvailable = false;

    void Reset();
    void SetLevel(int level);  // limited to 0 ... kMaxLevel
    void NextLevel();          // stays at kMaxLevel
    void CheckBossLevel();
    void FloorDone();
    bool IsAllFloorsDone() const { return CurrentFloor >= TotalFloors; }
    // Continues are not limited: a continue is offered after every loss while a video is available.
    void ContinueUsed() {}
};

}  // namespace Ringtower

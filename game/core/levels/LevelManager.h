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

    int CurrentLevel = 0;  // 0-based; the player sees CurrentLevel + 1
    int CurrentFloor = 0;  // rings completed in this game = index of the ring in play
    int TotalFloors = 0;
    bool ContinueAvailable = false;

    void Reset();
    void SetLevel(int level);
    void NextLevel();
    void CheckBossLevel();
    void FloorDone();
    bool IsAllFloorsDone() const { return CurrentFloor >= TotalFloors; }
    // Continues are not limited: a continue is offered after every loss while a video is available.
    void ContinueUsed() {}
};

}  // namespace Ringtower

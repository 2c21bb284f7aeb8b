#pragma once
#include "game/core/sequences/LevelWinSequenceTuning.h"
#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// The level won: the level index advances and is saved at once, then the celebration (flash,
// fireworks up the top rings, the win pop-up) and the end of the game.
class LevelWinSequence : public Engine::Component, public LevelWinSequenceTuning {
public:
    // Scene fields.
    Engine::GameObject* winScreenObj = nullptr;
    Engine::GameObject* screenFlash = nullptr;

    bool IsInRoutine = false;

    void Activate();

    // The rings that get fireworks, in order, for a tower of `rings` rings; fills `out`.
    static int FireworkOrder(int rings, int floorsToFirework, bool goBottomToTop, int* out, int capacity);

protected:
    void Awake() override;

private:
    Engine::Routine WinRoutine();
};

}  // namespace Ringtower

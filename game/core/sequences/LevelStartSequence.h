#pragma once
#include <cstdint>

#include "game/core/sequences/LevelStartSequenceTuning.h"
#include "platform/engine/core/Component.h"

namespace Engine {
class AnimationPlayer;
class GameObject;
class Text;
}  // namespace Engine

namespace Ringtower {

// The level intro: the card (ordinary or boss), then the first ring and the tower's entrance,
// then firing is allowed.
class LevelStartSequence : public Engine::Component, public LevelStartSequenceTuning {
public:
    // Scene fields.
    Engine::GameObject* levelStartScreen = nullptr;
    Engine::GameObject* levelStartBoss = nullptr;
    Engine::Text* bossNameText = nullptr;
    Engine::AnimationPlayer* towerStartAnim = nullptr;
    Engine::Text* levelText = nullptr;
    Engine::Text* goalText = nullptr;
    Engine::Text* bossGoalText = nullptr;

    void Run();

    // The intro is between its start and allowing fire.
    bool IsRunning() const { return running_; }

private:
    Engine::Routine IntroRoutine(std::uint64_t game);

    std::uint64_t introRoutine_ = 0;
    bool running_ = false;
};

}  // namespace Ringtower

#pragma once
#include <chrono>
#include <string>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ringtower {

// The start page's extra-life corner: the offer while no extra life runs, else its timer.
class StartScreen : public Engine::Component {
public:
    // Scene fields.
    Engine::GameObject* extraLifeButton = nullptr;
    Engine::GameObject* lifeTimerGroup = nullptr;
    Engine::Text* timerText = nullptr;

    // "MM:SS" of the time left, the minutes within the hour.
    static std::string TimerLabel(std::chrono::system_clock::duration left);

protected:
    void Update() override;
};

}  // namespace Ringtower

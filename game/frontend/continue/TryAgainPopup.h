#pragma once
#include <string>

#include "game/frontend/screens/EventSystemDetector.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Ringtower {

// The continue offer after a lost level: a ten-second countdown in which a rewarded video
// continues the level where it stopped; restart and back stay open after it runs out.
class TryAgainPopup : public EventSystemDetector {
public:
    // Scene fields.
    Engine::GameObject* restartObj = nullptr;
    Engine::GameObject* continueObj = nullptr;
    Engine::Text* continueText = nullptr;
    Engine::Text* bigContinueText = nullptr;
    Engine::GameObject* backObj = nullptr;
    Engine::Text* levelText = nullptr;
    Engine::Text* timerText = nullptr;
    Engine::Image* circle = nullptr;
    Engine::GameObject* circleObj = nullptr;  // the countdown's circle, gone once the offer runs out

    bool ignoreClicks = false;

    static constexpr double kCountdownSeconds = 10;

    void Setup(int levelNumber);
    void ObjectClicked() override;
    void WatchVideo();
    void LoadingVideoIsDoneAndReenable();
    void Restart();
    void Back();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Routine Countdown();
    void SetLabel(Engine::Text* text, const char* value);
    std::string timerScratch_;
};

}  // namespace Ringtower

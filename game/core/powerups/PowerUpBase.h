#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/handlers/IPointerClickHandler.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ringtower {

// A power-up button on the game screen with the number owned, or a buy-more badge when none.
class PowerUpBase : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // Scene fields.
    Engine::Text* numRemainingText = nullptr;
    Engine::GameObject* numRemainingObj = nullptr;
    Engine::GameObject* buyMoreObj = nullptr;
    Engine::GameObject* boostObj = nullptr;

    void Setup(int count);
    void AddToCount(int newValue);

    void OnPointerClick(const Engine::PointerEventData&) override { Clicked(); }
    // What a click on the button does (also reachable without an event system).
    void Clicked();

    virtual void PowerUpClicked() = 0;

private:
    void ShowCount(int count);
};

}  // namespace Ringtower

#pragma once
#include <cstdint>

#include "game/frontend/screens/EventSystemDetector.h"

namespace Engine {
class Text;
}

namespace Ringtower {

// Sells slow-motion power-ups for gems; opened by a power-up button when none is left.
class BoostPopup : public EventSystemDetector {
public:
    // Scene fields.
    Engine::Text* priceText = nullptr;  // authored; never written here
    Engine::GameObject* fullScreenTintObj = nullptr;
    Engine::GameObject* buttonObj = nullptr;
    Engine::GameObject* tipsObj = nullptr;

    static constexpr double kTipsSeconds = 2;

    void ObjectClicked() override;
    void TryToBuy();
    void Close();

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine ShowTips();
    std::uint64_t tipsRoutine_ = 0;
};

}  // namespace Ringtower

#pragma once
#include "platform/engine/ui/Button.h"

namespace Engine {
class Text;
}

namespace Ringtower {

// Buys a chest for gems; short of gems, the front end glides to the second page instead.
class Btn_ChestBuy : public Engine::Button {
public:
    // Scene field.
    Engine::Text* priceText = nullptr;

    static constexpr float kShortOfGemsPage = -1;

    void OnClick();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Ringtower

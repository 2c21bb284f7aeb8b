#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ringtower {

class ColorScheme;

// Opens a chest: 50 gems, one slow-motion power-up and a random skin, shown in the reward pop-up
// until the player claims it.
class Chests_Opening : public Engine::Component {
public:
    // Scene fields.
    Engine::GameObject* chestPopupObj = nullptr;
    Engine::GameObject* chestMiniModelObj = nullptr;
    Engine::GameObject* chestMiniShopObj = nullptr;
    Engine::Image* characterIconImage = nullptr;
    Engine::Text* gemCountText = nullptr;
    Engine::GameObject* stampOfNewness = nullptr;

    const ColorScheme* thisCharacter = nullptr;
    int numberOfGems = 0;

    static constexpr int kGemsInChest = 50;

    void PopulateChest();
    void OpenChest();
    void ClaimContents();
    bool IsShowingReward() const;
};

}  // namespace Ringtower

#pragma once
#include "platform/engine/ui/Button.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Ringtower {

class ColorScheme;
struct ShopItemSave;

// One skin in the shop. Locked until won; an unlocked one is selected by a click, and one won
// but never selected wears the badge of newness.
class ShopItem : public Engine::Button {
public:
    // Scene fields (set by the item's template).
    Engine::Image* ballIconImage = nullptr;
    Engine::GameObject* tickObject = nullptr;
    Engine::GameObject* lockedObj = nullptr;
    Engine::GameObject* badgeOfNewness = nullptr;

    const ColorScheme* Scheme = nullptr;
    int Id = 0;
    bool IsUnlocked = false;
    bool IsActive = false;
    bool IsSelectedOnce = false;

    void Setup(const ColorScheme& scheme);
    void OnClick();
    void SetActive();
    void SetNotActive();
    void Unlock(bool isSelectedOnce);
    void LoadUnlockState(const ShopItemSave& entry);
    void LoadActiveState(const ShopItemSave& entry);

protected:
    void Awake() override;
};

}  // namespace Ringtower

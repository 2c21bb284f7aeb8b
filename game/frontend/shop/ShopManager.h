#pragma once
#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Ringtower {

class ColorScheme;
class ShopItem;
struct ShopItemSave;

// The shop page: one item per colour scheme, in the schemes' order; keeps at most one selected
// and makes the shop record.
class ShopManager : public Engine::Component {
public:
    // Scene fields.
    std::shared_ptr<const Engine::Template> shopItemTemplate;
    Engine::GameObject* gridLayout = nullptr;
    Engine::GameObject* blinkingSkinObj = nullptr;

    std::vector<ShopItem*> activeShopItems;

    void UpdateShop(ShopItem* item);
    void NewSkinTest();
    bool IsItemUnlocked(const ColorScheme& scheme) const;
    void UnlockItem(const ColorScheme& scheme);

    std::vector<ShopItemSave> SaveAll() const;
    void LoadAll(const std::vector<ShopItemSave>& list);
    void NewSave();

    // Makes the items if that has not happened yet (it does at start).
    void BuildItems();

protected:
    void Start() override;

private:
    ShopItem* FindItem(const ColorScheme& scheme) const;
    bool built_ = false;
};

}  // namespace Ringtower

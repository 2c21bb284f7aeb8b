#include "game/frontend/save/ShopItemSaveData.h"

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {

std::string ShopItemSaveData::ToJson() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const ShopItemSave& s : shopItems) {
        nlohmann::ordered_json e;
        e["Id"] = s.Id;
        e["IsUnlocked"] = s.IsUnlocked;
        e["IsActive"] = s.IsActive;
        e["IsSelectedOnce"] = s.IsSelectedOnce;
        items.push_back(std::move(e));
    }
    nlohmann::ordered_json o;
    o["shopItems"] = std::move(items);
    return o.dump();
}

ShopItemSaveData ShopItemSaveData::FromJson(std::string_view text) {
    const nlohmann::ordered_json o = RecordJson::ParseObject(text);
    ShopItemSaveData r;
    if (const nlohmann::ordered_json* items = RecordJson::Array(o, "shopItems")) {
        for (const nlohmann::ordered_json& e : *items) {
            if (!e.is_object()) continue;
            ShopItemSave s;
            s.Id = RecordJson::Int32(e, "Id");
            s.IsUnlocked = RecordJson::Bool(e, "IsUnlocked");
            s.IsActive = RecordJson::Bool(e, "IsActive");
            s.IsSelectedOnce = RecordJson::Bool(e, "IsSelectedOnce");
            r.shopItems.push_back(s);
        }
    }
    return r;
}

}  // namespace Ringtower

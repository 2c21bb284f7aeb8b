/*
 * Converts the shop record, a list of item records, to and from JSON text by way of RecordJson's
 * templates.
 */
#include "game/frontend/save/ShopItemSaveData.h"

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {

std::string ShopItemSaveData::ToJson() const {
    return RecordJson::ToText(*this);
}

ShopItemSaveData ShopItemSaveData::FromJson(std::string_view text) {
    return RecordJson::FromText<ShopItemSaveData>(text);
}

}  // namespace Ringtower

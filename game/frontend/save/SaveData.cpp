/*
 * Converts the game record to and from JSON text by handing it to RecordJson's templates.
 */
#include "game/frontend/save/SaveData.h"

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {

std::string SaveData::ToJson() const {
    return RecordJson::ToText(*this);
}

SaveData SaveData::FromJson(std::string_view text) {
    return RecordJson::FromText<SaveData>(text);
}

}  // namespace Ringtower

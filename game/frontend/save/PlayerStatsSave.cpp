/*
 * Converts the statistics record to and from JSON text by handing it to the shared RecordJson
 * templates.
 */
#include "game/frontend/save/PlayerStatsSave.h"

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {

std::string PlayerStatsSave::ToJson() const {
    return RecordJson::ToText(*this);
}

PlayerStatsSave PlayerStatsSave::FromJson(std::string_view text) {
    return RecordJson::FromText<PlayerStatsSave>(text);
}

}  // namespace Ringtower

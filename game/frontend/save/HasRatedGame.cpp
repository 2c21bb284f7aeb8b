/*
 * Turns the rating marker into JSON text through the shared record writer.
 */
#include "game/frontend/save/HasRatedGame.h"

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {

std::string HasRatedGame::ToJson() const {
    return RecordJson::ToText(*this);
}

}  // namespace Ringtower

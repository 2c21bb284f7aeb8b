#include "game/frontend/save/HasRatedGame.h"

#include <nlohmann/json.hpp>

namespace Ringtower {

std::string HasRatedGame::ToJson() const {
    nlohmann::ordered_json o;
    o["hasRatedGame"] = hasRatedGame;
    return o.dump();
}

}  // namespace Ringtower

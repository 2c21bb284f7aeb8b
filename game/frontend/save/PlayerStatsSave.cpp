#include "game/frontend/save/PlayerStatsSave.h"

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {

std::string PlayerStatsSave::ToJson() const {
    nlohmann::ordered_json o;
    o["attempts"] = attempts;
    o["successes"] = successes;
    o["fails"] = fails;
    o["bossesBeaten"] = bossesBeaten;
    o["paintFired"] = paintFired;
    o["floorsFilled"] = floorsFilled;
    o["chestsOpened"] = chestsOpened;
    o["timeInGame"] = timeInGame;
    return o.dump();
}

PlayerStatsSave PlayerStatsSave::FromJson(std::string_view text) {
    const nlohmann::ordered_json o = RecordJson::ParseObject(text);
    PlayerStatsSave r;
    r.attempts = RecordJson::Int32(o, "attempts");
    r.successes = RecordJson::Int32(o, "successes");
    r.fails = RecordJson::Int32(o, "fails");
    r.bossesBeaten = RecordJson::Int32(o, "bossesBeaten");
    r.paintFired = RecordJson::Int32(o, "paintFired");
    r.floorsFilled = RecordJson::Int32(o, "floorsFilled");
    r.chestsOpened = RecordJson::Int32(o, "chestsOpened");
    r.timeInGame = RecordJson::Int32(o, "timeInGame");
    return r;
}

}  // namespace Ringtower

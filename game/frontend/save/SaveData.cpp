#include "game/frontend/save/SaveData.h"

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {

std::string SaveData::ToJson() const {
    nlohmann::ordered_json o;
    o["highScore"] = highScore;
    o["gems"] = gems;
    o["slowMoCount"] = slowMoCount;
    o["rapidFireCount"] = rapidFireCount;
    o["level"] = level;
    o["chestLevelUnlockIndex"] = chestLevelUnlockIndex;
    o["isMusicOn"] = isMusicOn;
    o["isSFXOn"] = isSFXOn;
    return o.dump();
}

SaveData SaveData::FromJson(std::string_view text) {
    const nlohmann::ordered_json o = RecordJson::ParseObject(text);
    SaveData r;
    r.highScore = RecordJson::Int32(o, "highScore");
    r.gems = RecordJson::Int32(o, "gems");
    r.slowMoCount = RecordJson::Int32(o, "slowMoCount");
    r.rapidFireCount = RecordJson::Int32(o, "rapidFireCount");
    r.level = RecordJson::Int32(o, "level");
    r.chestLevelUnlockIndex = RecordJson::Int32(o, "chestLevelUnlockIndex");
    r.isMusicOn = RecordJson::Bool(o, "isMusicOn");
    r.isSFXOn = RecordJson::Bool(o, "isSFXOn");
    return r;
}

}  // namespace Ringtower

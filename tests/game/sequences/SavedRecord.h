#pragma once
#include <nlohmann/json.hpp>

#include "game/core/registry/Core.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/store/PreferenceStore.h"

namespace RingtowerTest {

// The game record as it stands in the preference store right now (null when none is saved).
inline nlohmann::json SavedGameRecord() {
    Store::PreferenceStore* store = Ringtower::Core::SaveLoad->store;
    if (!store || !store->HasKey("SaveData_v2")) return nullptr;
    return nlohmann::json::parse(store->GetString("SaveData_v2"), nullptr, false);
}

}  // namespace RingtowerTest

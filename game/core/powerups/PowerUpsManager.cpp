/*
 * Owns the power-up counts and tells the buttons what to show. New and loaded games both set the
 * counts and then refresh the buttons through Setup. During play, a button press takes from a
 * count, while a purchase or an award adds slow motions. Either button may be absent; the counts
 * still work.
 */
#include "game/core/powerups/PowerUpsManager.h"

#include "game/core/gems/GemManager.h"
#include "game/core/powerups/Btn_RapidFire.h"
#include "game/core/powerups/Btn_SlowMo.h"
#include "game/core/powerups/RapidFire.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/PowerUps.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/save/SaveLoad.h"

namespace Ringtower {

bool PowerUpsManager::IsAnyActive() const {
    return PowerUps::SlowMo->Active || PowerUps::RapidFire->Active;
}

void PowerUpsManager::NewSave() {
    SlowMoCount = startingNumberOfSlowMos;
    RapidFireCount = startingNumberOfRapidFires;
    Setup();
}

void PowerUpsManager::LoadSave(int slowMos, int rapidFires) {
    SlowMoCount = slowMos;
    RapidFireCount = rapidFires;
    Setup();
}

void PowerUpsManager::Setup() {
    if (btnSlowMo) btnSlowMo->Setup(SlowMoCount);
    if (btnRapidFire) btnRapidFire->Setup(RapidFireCount);
}

// Finds the count by comparing the pressed button with the two known ones, and returns what is
// left after taking one, or -1 if nothing was taken. So 0 means success with the last one.
int PowerUpsManager::TryToUsePowerUp(PowerUpBase* power) {
    int* count = nullptr;
    // The null test keeps a null argument from matching a button field that is itself unset.
    if (power && power == btnSlowMo)
        count = &SlowMoCount;
    else if (power && power == btnRapidFire)
        count = &RapidFireCount;
    if (!count || *count <= 0) return -1;
    *count -= 1;
    return *count;
}

bool PowerUpsManager::TryToBuyPowerUp() {
    GemManager& gems = *Core::GemManager;
    if (gems.Gems < kSlowMoPrice) return false;
    // Read before spending, so analytics receives the balance the player had when buying.
    const int gemsBefore = gems.Gems;
    gems.SpendGems(kSlowMoPrice);
    SlowMoCount += kSlowMosPerPurchase;
    if (btnSlowMo) btnSlowMo->AddToCount(SlowMoCount);
    Core::AnalyticsManager->SlowMosBought(gemsBefore);
    // Saving comes last so that the record is written after both the gems and the count have
    // changed: the 150 gems are spent and 3 slow motions added.
    Core::SaveLoad->SaveGame();
    return true;
}

// Adds without saving; SlowMo::Cancel uses it to hand back the one it was started with.
void PowerUpsManager::AwardSlowMos(int value) {
    SlowMoCount += value;
    if (btnSlowMo) btnSlowMo->AddToCount(SlowMoCount);
}

}  // namespace Ringtower

/*
 * Counts the extra lives of a level and keeps the row of symbols in step with that count. The end
 * time of the timed life comes from the save or from an award, and is turned into a life only when
 * SetLivesForLevel runs. LivesRemaining doubles as the index of the last lit symbol, which is why
 * losing and adding touch it in opposite orders.
 */
#include "game/core/lives/Lives.h"

#include <chrono>
#include <ctime>
#include <string>

#include "game/core/lives/LifeObject.h"
#include "game/core/registry/Core.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/engine/log/Log.h"

namespace Ringtower {
namespace {
// Local date and time, as the device shows it.
std::string LocalTimeText(Engine::WallClock::TimePoint t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format gives 19 characters for a four-digit year, plus the terminator, so 32 bytes leave
    // room.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}
}  // namespace

// Returns null for an index outside the row, so the count may go below 0 or past the last symbol
// without a bad access.
LifeObject* Lives::Symbol(int index) const {
    if (index < 0 || index >= static_cast<int>(lifeObjects.size())) return nullptr;
    return lifeObjects[static_cast<std::size_t>(index)];
}

void Lives::LoadData(Engine::WallClock::TimePoint extraLifeTime) {
    Engine::Log::Debug("Extra Life end= " + LocalTimeText(extraLifeTime));
    ExtraLifeEndTime = extraLifeTime;
}

void Lives::SetLivesForLevel() {
    LivesRemaining = 0;
    if (Engine::WallClock::Now() < ExtraLifeEndTime) LivesRemaining = 1;
    for (int i = 0; i < static_cast<int>(lifeObjects.size()); ++i) {
        LifeObject* symbol = lifeObjects[static_cast<std::size_t>(i)];
        if (!symbol) continue;
        // Symbol 0 is the base life, hence <= and not <: with the timer running LivesRemaining is
        // 1 and symbols 0 and 1 light up; with it expired only symbol 0 does.
        if (i <= LivesRemaining)
            symbol->ActivateLife();
        else
            symbol->DeactivateLife();
    }
}

void Lives::LoseLife() {
    // The symbol is looked up before the count drops: at 1 extra life symbol 1 plays its loss and
    // 0 remain; the next loss plays symbol 0 and leaves -1.
    if (LifeObject* symbol = Symbol(LivesRemaining)) symbol->LoseLife();
    LivesRemaining -= 1;
}

void Lives::AddLife() {
    // Counting up first reverses LoseLife: from -1 the count becomes 0 and symbol 0 lights again.
    LivesRemaining += 1;
    if (LifeObject* symbol = Symbol(LivesRemaining)) symbol->ActivateLife();
}

void Lives::AwardTenMinuteLife() {
    // The time runs from now and replaces the old end instead of extending it. LivesRemaining
    // stays as it is, so the life first counts at the next SetLivesForLevel.
    ExtraLifeEndTime = Engine::WallClock::Now() + std::chrono::minutes(minutesForExtraLife);
    Core::SaveLoad->SaveLives();
}

}  // namespace Ringtower

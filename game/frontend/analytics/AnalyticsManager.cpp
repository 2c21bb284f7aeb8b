/*
 * Turns game moments into named events with integer parameters and passes them to the sink set on
 * this component, or to the platform's when none is set. The level is read at the moment of the
 * call, so it matters whether a caller reports before or after the level index moves.
 */
#include "game/frontend/analytics/AnalyticsManager.h"

#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/save/PlayerStats.h"
#include "platform/engine/services/IAnalyticsSink.h"
#include "platform/engine/services/Services.h"

namespace Ringtower {

// Defined here, where the sink's full type is known: the header only declares it, and unique_ptr
// needs the full type to delete it.
AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::UseSink(std::unique_ptr<Engine::IAnalyticsSink> owned) {
    // This destroys a sink owned earlier, so the raw pointer is renewed right after. Handing over
    // null sends events back to the platform's sink.
    owned_ = std::move(owned);
    sink = owned_.get();
}

Engine::IAnalyticsSink& AnalyticsManager::Sink() const {
    return sink ? *sink : Engine::Services::analytics();
}

std::int32_t AnalyticsManager::CurrentLevel() {
    return Levels::Manager->CurrentLevel;
}

// The sink's answer is of no use to the game: events are fire and forget.

void AnalyticsManager::StartGame() {
    Sink().CustomEvent("startLevel", {{"level", CurrentLevel()}});
}

void AnalyticsManager::WinLevel() {
    // The win has already moved the index on: report the level just won.
    Sink().CustomEvent("winLevel", {{"level", CurrentLevel() - 1}, {"continues", ContinuesThisLevel}});
}

void AnalyticsManager::FailLevel() {
    Sink().CustomEvent("failLevel", {{"level", CurrentLevel()}});
}

// Expects the index to have moved on already, as WinLevel does: with the index at 5 it reports
// level 4.
void AnalyticsManager::BossBeaten() {
    Sink().CustomEvent("bossBeaten", {{"level", CurrentLevel() - 1}});
}

void AnalyticsManager::ContinueUsed() {
    // Raised before sending, so the first continue is reported as 1.
    ++ContinuesThisLevel;
    Sink().CustomEvent("continueUsed", {{"level", CurrentLevel()}, {"usedThisGame", ContinuesThisLevel}});
}

void AnalyticsManager::LifeGained() {
    Sink().CustomEvent("lifeGained", {{"level", CurrentLevel()}});
}

void AnalyticsManager::OpenChest() {
    Sink().CustomEvent("openChest", {{"numOpened", Core::PlayerStats->ChestsOpened()}});
}

void AnalyticsManager::PurchaseChest(int gemsBeforePurchase) {
    Sink().CustomEvent("purchaseChest", {{"gemsBefore", gemsBeforePurchase}});
}

void AnalyticsManager::SlowMosBought(int gemsBeforePurchase) {
    Sink().CustomEvent("slowMosBought", {{"level", CurrentLevel()}, {"gemsBefore", gemsBeforePurchase}});
}

}  // namespace Ringtower

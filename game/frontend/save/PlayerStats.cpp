/*
 * Counts what the player does, adds up playing time and writes both to the panel's labels.
 * Attempts, successes, fails and beaten bosses are also reported to analytics; the other counters
 * stay local. SetStartTime must precede SetEndTime, which adds the time between them. Counting
 * does not redraw the panel: only LoadData and UpdateUI do that here.
 */
#include "game/frontend/save/PlayerStats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "game/core/registry/Core.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {

// Counters loaded from an odd record may sit at the top already; they stop there.
void Increment(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

void Show(Engine::Text* text, std::int32_t value) {
    if (text) text->SetText(std::to_string(value));
}

// At least two digits, the sign before them.
void AppendD2(std::string& out, long long v) {
    char buf[24];
    // The sign is a literal so that the padding applies to the digits alone: -5 gives "-05", where
    // a plain "%02lld" would give "-5".
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", std::llabs(v));
    out += buf;
}

}  // namespace

void PlayerStats::AddAttempt() {
    Increment(attempts);
    Core::AnalyticsManager->StartGame();
}

void PlayerStats::SetStartTime() {
    startTime = clock().time();
}

void PlayerStats::AddSuccess() {
    Increment(successes);
    Core::AnalyticsManager->WinLevel();
}

void PlayerStats::AddBossBeaten() {
    Increment(bossesBeaten);
    Core::AnalyticsManager->BossBeaten();
}

void PlayerStats::AddFail() {
    Increment(fails);
    Core::AnalyticsManager->FailLevel();
}

void PlayerStats::AddPaintFired() {
    Increment(paintFired);
}
void PlayerStats::AddFloorsFilled() {
    Increment(floorsFilled);
}
void PlayerStats::AddChestOpened() {
    Increment(chestsOpened);
}

// Call this once per SetStartTime. The start time stays as it was, so a second call would add the
// same stretch again.
void PlayerStats::SetEndTime() {
    // Nearest whole second, a half to the even neighbour (the default rounding mode).
    const double elapsed = std::nearbyint(clock().time() - startTime);
    // Summed as a double, since a 32-bit sum could overflow before the clamp below sees it.
    const double total = static_cast<double>(timeInGame) + elapsed;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    timeInGame = static_cast<std::int32_t>(total > kMax ? kMax : (total < kMin ? kMin : total));
}

PlayerStatsSave PlayerStats::SaveData() const {
    // Filled by position, so this order must match the member order of PlayerStatsSave. All are
    // 32-bit integers, and a swapped pair would still compile.
    return PlayerStatsSave{attempts,   successes,    fails,        bossesBeaten,
                           paintFired, floorsFilled, chestsOpened, timeInGame};
}

void PlayerStats::LoadData(const PlayerStatsSave& r) {
    attempts = r.attempts;
    successes = r.successes;
    fails = r.fails;
    bossesBeaten = r.bossesBeaten;
    paintFired = r.paintFired;
    floorsFilled = r.floorsFilled;
    chestsOpened = r.chestsOpened;
    timeInGame = r.timeInGame;
    UpdateUI();
}

// Whole days drop out: 90061 seconds is 25 h 1 min 1 s and shows as "01:01:01".
std::string PlayerStats::FormatTimeInGame(std::int32_t seconds) {
    const long long s = seconds;
    std::string out;
    AppendD2(out, (s / 3600) % 24);
    out += ':';
    AppendD2(out, (s / 60) % 60);
    out += ':';
    AppendD2(out, s % 60);
    return out;
}

void PlayerStats::UpdateUI() {
    Show(attemptsText, attempts);
    Show(successesText, successes);
    Show(failsText, fails);
    Show(bossesBeatenText, bossesBeaten);
    Show(paintFiredText, paintFired);
    Show(floorsFilledText, floorsFilled);
    Show(chestsOpenedText, chestsOpened);
    if (timeInGameText) timeInGameText->SetText(FormatTimeInGame(timeInGame));
}

}  // namespace Ringtower

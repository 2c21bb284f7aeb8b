/*
 * Forwards sign-in and score reports to the platform's leaderboard service; neither answer affects
 * the game, since the sign-in result is just logged and the report's is dropped.
 */
#include "game/frontend/analytics/LeaderboardManager.h"

#include "game/core/registry/Core.h"
#include "game/core/scoring/Scoring.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/ILeaderboardService.h"
#include "platform/engine/services/Services.h"

namespace Ringtower {

void LeaderboardManager::SignIn() {
    Engine::Services::leaderboard().Authenticate(
        [](bool success) { Engine::Log::Debug(success ? "Login Sucess" : "Login failed"); });
}

void LeaderboardManager::AddNewScore() {
    Engine::Services::leaderboard().ReportScore(Core::Scoring->Score, leaderboardId, [](bool) {});
}

}  // namespace Ringtower

/*
 * Answers every request inside the call itself: callbacks, when given, run with true before the
 * method returns. Scores live in best_, one entry per board found by a linear search, and neither
 * reporting nor showing checks whether Authenticate ran first.
 */
#include "platform/engine/services/LocalLeaderboardService.h"

#include "platform/engine/log/Log.h"

namespace Engine {

void LocalLeaderboardService::Authenticate(ResultCallback onDone) {
    authenticated_ = true;
    Log::Info("Leaderboard: local player signed in");
    if (onDone) onDone(true);
}

void LocalLeaderboardService::ReportScore(std::int64_t score, std::string_view boardId, ResultCallback onDone) {
    ++reportCount_;
    bool found = false;
    for (auto& [id, best] : best_)
        if (id == boardId) {
            // Only a higher score replaces the best: after 50, a report of 40 changes nothing and
            // 70 becomes the new best.
            if (score > best) best = score;
            found = true;
        }
    // A board's first score is stored whatever its value, even zero or below.
    if (!found) best_.emplace_back(std::string(boardId), score);
    Log::Info("Leaderboard: score " + std::to_string(score) + " reported to '" + std::string(boardId) + "'");
    if (onDone) onDone(true);
}

void LocalLeaderboardService::ShowLeaderboard(std::string_view boardId) {
    auto best = BestScore(boardId);
    Log::Info("Leaderboard: show '" + std::string(boardId) + "', best " +
              (best ? std::to_string(*best) : std::string("none")));
}

std::optional<std::int64_t> LocalLeaderboardService::BestScore(std::string_view boardId) const {
    for (const auto& [id, best] : best_)
        if (id == boardId) return best;
    return std::nullopt;
}

}  // namespace Engine

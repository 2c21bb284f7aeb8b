/*
 * Subscribes to its own click event on creation, so a press asks the leaderboard manager to show
 * the board.
 */
#include "game/frontend/analytics/Btn_Leaderboard.h"

#include "game/core/registry/Core.h"
#include "game/frontend/analytics/LeaderboardManager.h"

namespace Ringtower {

void Btn_Leaderboard::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_Leaderboard::OnClick() {
    Core::LeaderboardManager->ShowLeaderBoard();
}

}  // namespace Ringtower

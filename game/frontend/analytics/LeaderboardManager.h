#pragma once
#include <string>

#include "platform/engine/core/Component.h"

namespace Ringtower {

// The platform's game service: signing the player in and reporting the score.
class LeaderboardManager : public Engine::Component {
public:
    // Scene values.
    bool tryToLoadLeaderboards = false;
    std::string leaderboardId = "ringtower_main";  // issued by the game service

    void SignIn();
    void AddNewScore();
    void ShowLeaderBoard() {}
    void RemoveLeaderboardButton() {}
};

}  // namespace Ringtower

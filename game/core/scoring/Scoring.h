#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Ringtower {

// A score and a high score for the saved record and the leaderboard. Play never changes them:
// the score operations are kept for the record's sake and do nothing, so both stay 0.
class Scoring : public Engine::Component {
public:
    // Scene fields; never written.
    Engine::Text* ingameScore = nullptr;
    Engine::Text* scoreScreenScore = nullptr;
    Engine::Text* bestScoreDisplay = nullptr;

    int Score = 0;  // the current score
    int HighScore = 0;

    void ResetScore() {}
    void ChangeScore() {}
    void CheckAgainstBestScore() {}
    void SetHighScore(int) {}
};

}  // namespace Ringtower

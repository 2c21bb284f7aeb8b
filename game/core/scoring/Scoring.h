#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class Scoring : public Engine::Component {
public:
    int Score = 0;
    int HighScore = 0;
    void SetHighScore(int value) { HighScore = value; }
    void ResetScore() {}
};

}  // namespace Ringtower

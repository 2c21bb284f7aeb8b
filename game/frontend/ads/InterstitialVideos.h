#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// When an interstitial advertisement is due: at the end of a game, from a set level on.
class InterstitialVideos : public Engine::Component {
public:
    // Scene value.
    int levelToStartShowing = 2;

    void TestInterstitial();
};

}  // namespace Ringtower

#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/core/Component.h"

namespace Ringtower {

class Btn_ExtraLife;
class TryAgainPopup;

// (The file is not AdManager.h: ADManager.h, the host bridge, sits beside it, and the two names
// would collide on a case-insensitive file system.)
// The game's advertising facade: the two rewarded-video flows (continue a lost level, an extra
// life) and the answers about loaded advertisements.
class AdManager : public Engine::Component {
public:
    // Scene fields; found in the scene at creation when left empty.
    TryAgainPopup* tryAgainPopup = nullptr;
    Btn_ExtraLife* extraLifePopup = nullptr;

    bool IsRewardedVideoLoaded() const { return true; }
    bool IsInterstitialLoaded() const { return true; }
    void ShowInterstitial() {}

    void ShowContinueVideo();
    void ShowExtraLifeVideo();

protected:
    void Awake() override;

private:
    // Made once, handed to every request of the same flow.
    std::function<void()> continueSuccess_, continueFail_;
    std::function<void()> extraLifeSuccess_, extraLifeFail_;
    // The loss the pending continue video was asked for: an answer counts only while that lost
    // level still waits for it (not after back or restart, not in a later game).
    std::uint64_t continueForLoss_ = 0;
    bool ContinueStillWanted() const;
};

}  // namespace Ringtower

/*
 * Connects the two rewarded videos to what they earn: going on with a lost level, or a timed life.
 * Awake finds the popups and builds the four handlers once; the Show methods hand a pair to the
 * host bridge. When there is no bridge or the host refuses the call, the fail handler runs at
 * once, so the popup is restored as after an unwatched video.
 */
#include "game/frontend/ads/AdManagerFacade.h"

#include "game/core/lives/Lives.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/HostCall.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/continue/Btn_ExtraLife.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/log/Log.h"

namespace Ringtower {
namespace {
// Gives null for two or more matches as well as for none, so an ambiguous scene leaves the field
// empty instead of picking one by chance.
template <class T>
T* FindOnly(Engine::Scene& scene) {
    std::vector<T*> all = scene.FindAll<T>();
    return all.size() == 1 ? all.front() : nullptr;
}
}  // namespace

void AdManager::Awake() {
    if (!tryAgainPopup) tryAgainPopup = FindOnly<TryAgainPopup>(scene());
    if (!extraLifePopup) extraLifePopup = FindOnly<Btn_ExtraLife>(scene());

    continueSuccess_ = [this] {
        if (!ContinueStillWanted()) {
            Engine::Log::Warning("AdManager: a continue video answered after its lost level ended; ignored");
            return;
        }
        Core::AnalyticsManager->ContinueUsed();
        if (tryAgainPopup) tryAgainPopup->LoadingVideoIsDoneAndReenable();
        Sequences::LevelLose->ContinueLevel();
    };
    continueFail_ = [this] {
        if (ContinueStillWanted() && tryAgainPopup) tryAgainPopup->LoadingVideoIsDoneAndReenable();
    };
    // Unlike the continue, this reward is not tied to a waiting level, so it is given whenever the
    // answer arrives.
    extraLifeSuccess_ = [this] {
        Core::AnalyticsManager->LifeGained();
        Core::Lives->AwardTenMinuteLife();
        if (extraLifePopup) extraLifePopup->ShowWatchText();
    };
    extraLifeFail_ = [this] {
        if (extraLifePopup) extraLifePopup->ShowWatchText();
    };
}

// If the video was asked for at loss 3 and the count is now 4, the answer is ignored even when the
// newer loss is waiting too.
bool AdManager::ContinueStillWanted() const {
    const LevelLoseSequence& lose = *Sequences::LevelLose;
    return lose.IsWaitingForContinue() && lose.LossCount() == continueForLoss_;
}

void AdManager::ShowContinueVideo() {
    // Noted before the request, because continueFail_ may run within this call and compares
    // against it.
    continueForLoss_ = Sequences::LevelLose->LossCount();
    // A request the host refuses is a failed video.
    if (!ADManager::Instance || !TryHostCall("ShowContinueVideo", [this] {
            // The handlers are passed as copies, so the members stay filled for the next request.
            ADManager::Instance->ShowVideo(continueSuccess_, continueFail_, false);
        }))
        continueFail_();
}

void AdManager::ShowExtraLifeVideo() {
    if (!ADManager::Instance || !TryHostCall("ShowExtraLifeVideo", [this] {
            ADManager::Instance->ShowVideo(extraLifeSuccess_, extraLifeFail_, false);
        }))
        extraLifeFail_();
}

}  // namespace Ringtower

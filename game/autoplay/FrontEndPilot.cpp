/*
 * Presses the front end's buttons for the bot and answers the continue offer. Presses go through
 * the scene's event system, and for chests and the offer a click that does not land is replaced by
 * a direct call into the game object concerned. An offer is handled in two steps:
 * DecideContinueOffer picks an answer without pressing, and Answer carries it out. The two share
 * videoAskedAt_, which Answer stamps on a continue and DecideContinueOffer reads to give up on a
 * video.
 */
#include "game/autoplay/FrontEndPilot.h"

#include "game/core/flow/GameFlow.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/chests/Btn_ChestClaim.h"
#include "game/frontend/chests/Btn_ChestLevelUnlock.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "game/frontend/screens/Btn_Play.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/random/RandomDraws.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {

bool Shown(const Engine::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

// Null when there are none or several, so an ambiguous button is never pressed; Click turns that
// null into false.
template <class T>
Engine::GameObject* OnlyOne(const Engine::Scene& scene) {
    auto all = scene.FindAll<T>();
    return all.size() == 1 ? &all.front()->gameObject() : nullptr;
}

}  // namespace

FrontEndPilot::FrontEndPilot(Engine::Scene& scene, std::uint64_t seed, bool claimChests)
    : scene_(scene), random_(seed ^ 0x9e3779b97f4a7c15ull), claimChests_(claimChests) {}

bool FrontEndPilot::Click(Engine::GameObject* element) {
    Engine::EventSystem* events = Engine::EventSystem::current(scene_);
    if (!events || !element) return false;
    return events->Click(*element);
}

FrontEndPilot::FrontEndStep FrontEndPilot::OnFrontEnd() {
    // A player waits for the level button to show the level about to be played.
    GameFlow& flow = *Core::GameFlow;
    if (flow.levelText && flow.levelText->text() != GameFlow::LevelLabel(Levels::Manager->CurrentLevel))
        return FrontEndStep::Waiting;

    // An open reward is dealt with before chests and play. The step counts as Pressed even if the
    // click fails, because the contents are then claimed directly.
    if (Chests::Opening && Chests::Opening->IsShowingReward()) {
        if (Click(OnlyOne<Btn_ChestClaim>(scene_))) return FrontEndStep::Pressed;
        Chests::Opening->ClaimContents();
        return FrontEndStep::Pressed;
    }
    if (claimChests_ && Chests::LevelUnlock && Chests::LevelUnlock->IsReadyToUnlock() &&
        Shown(Chests::Manager->startScreenReadyObj)) {
        ++chestsClaimed_;
        if (!Click(OnlyOne<Btn_ChestLevelUnlock>(scene_))) Chests::LevelUnlock->ChestIsUnlocked();
        return FrontEndStep::Pressed;
    }
    // Play has no direct fallback: a failed click comes back as Refused for the caller to handle.
    return Click(OnlyOne<Btn_Play>(scene_)) ? FrontEndStep::Pressed : FrontEndStep::Refused;
}

TryAgainPopup* FrontEndPilot::ShownOffer() const {
    // Asked every frame while an offer may be up: look the one offer up once, not per frame.
    if (!offer_) {
        auto offers = scene_.FindAll<TryAgainPopup>();
        if (offers.size() != 1) return nullptr;
        offer_ = offers.front();
    }
    return Shown(&offer_->gameObject()) ? offer_ : nullptr;
}

FrontEndPilot::OfferAnswer FrontEndPilot::DecideContinueOffer(bool mayContinue) {
    TryAgainPopup* offer = ShownOffer();
    if (!offer) {
        // Forgets the old stamp, so that it cannot time out the next offer.
        videoAskedAt_ = -1;
        return OfferAnswer::None;
    }
    if (offer->ignoreClicks) {
        const double now = scene_.clock().unscaledTime();
        // A negative stamp means no video was asked for, and then the wait has no limit here.
        return videoAskedAt_ >= 0 && now - videoAskedAt_ > kVideoPatience ? OfferAnswer::Back : OfferAnswer::Waiting;
    }
    if (mayContinue && Shown(offer->continueObj)) return OfferAnswer::Continue;
    // Takes a new draw on each call, so asking twice about one offer can give different answers.
    return Engine::RandomDraws::Between(random_, 0, 1) == 0 ? OfferAnswer::Restart : OfferAnswer::Back;
}

void FrontEndPilot::Answer(OfferAnswer answer) {
    TryAgainPopup* offer = ShownOffer();
    if (!offer || answer == OfferAnswer::None || answer == OfferAnswer::Waiting) return;
    Engine::GameObject* button = nullptr;
    switch (answer) {
        case OfferAnswer::Continue:
            videoAskedAt_ = scene_.clock().unscaledTime();
            button = offer->continueObj;
            break;
        case OfferAnswer::Restart:
            button = offer->restartObj;
            break;
        default:
            button = offer->backObj;
            break;
    }
    // Only a continue leaves the video timer running.
    if (answer != OfferAnswer::Continue) videoAskedAt_ = -1;
    // The back key still leaves an offer whose buttons wait for a video that never comes back.
    if (offer->ignoreClicks) {
        scene_.input().PressBack();
        return;
    }
    // If the event system does not take the click, the popup is told directly which button was
    // chosen.
    if (!Click(button)) offer->SetLastClickedObject(button);
}

}  // namespace Ringtower

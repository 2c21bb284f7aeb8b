/*
 * Takes a pooled section from unpainted to painted and decides what a landing ball means. Setup
 * clears the state, after which PreSplat may paint the section in advance and AddGem may hang a
 * gem on it. DoPlaintSplat then branches on IsHit: the first ball scores, collects the gem and
 * starts the splash, while a ball on a painted section starts the bad-hit sequence.
 */
#include "game/core/tower/CylinderSection.h"

#include "game/core/colours/ColorManager.h"
#include "game/core/gems/Gem.h"
#include "game/core/gems/GemManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Sequences.h"
#include "game/core/scoring/Scoring.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/GoodHitSequence.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_PaintSplat.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"

namespace Ringtower {
namespace {
void Show(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void CylinderSection::Setup(const std::shared_ptr<Engine::Material>& paintMat) {
    // Drops the gem of an earlier use, so Setup has to run before AddGem or the new gem would be
    // forgotten.
    attachedGem = nullptr;
    paintFillMaterial = paintMat;
    Show(splatParticles, false);
    if (paintModelRenderer) paintModelRenderer->SetSharedMaterial(paintMat);
    if (particles) particles->startColor = Core::ColorManager->CurrentColor();
    IsHit = false;
    Show(beforeModel, true);
    Show(afterModel, false);
}

void CylinderSection::PreSplat() {
    // Counts as painted from the start: a ball landing here is a bad hit, and no score is given
    // for the fill.
    IsHit = true;
    FillAnim();
}

void CylinderSection::FillAnim() {
    Show(afterModel, true);
    if (paintSplatAnimation) paintSplatAnimation->Play(fillClip);
}

void CylinderSection::AddGem() {
    Engine::GameObject* gem = Core::GemManager->SpawnGem();
    // Without a gem attachedGem stays null, and a good hit skips the collecting step.
    if (!gem) return;
    attachedGem = gem->GetComponent<Gem>();
    if (gemPoint) {
        gem->SetParent(&gemPoint->gameObject(), false);
        gem->transform().localPosition = Engine::Vector3::Zero();
        gem->transform().localRotation = Engine::Quaternion::Identity();
    }
}

// Takes the bad-hit material off again by putting back the one Setup stored.
void CylinderSection::Repaint() {
    if (paintModelRenderer) paintModelRenderer->SetSharedMaterial(paintFillMaterial);
}

void CylinderSection::DoPlaintSplat() {
    // Neither the score nor IsHit changes on this path, and the bad-hit material stays until
    // Repaint or the next Setup.
    if (IsHit) {
        if (paintModelRenderer) paintModelRenderer->SetSharedMaterial(Core::ColorManager->BadHitMaterial());
        Sequences::BadHit->Activate(this);
        AudioManager::PaintSplat->PlayBadHit();
        return;
    }
    Core::PaintGun->DoGoodHit();
    Core::Scoring->ChangeScore();
    IsHit = true;
    Sequences::GoodHit->Activate();
    AudioManager::PaintSplat->PlaySplat();
    if (attachedGem) {
        AudioManager::PaintSplat->PlayCollectGem();
        Core::GemManager->CollectGem(attachedGem);
        attachedGem->DoAnimation();
    }
    StartRoutine(SplashRoutine());
}

// The painted model stays on; the particles alone are hidden again after the two seconds.
Engine::Routine CylinderSection::SplashRoutine() {
    Show(afterModel, true);
    if (paintSplatAnimation) paintSplatAnimation->Play(splatClip);
    Show(splatParticles, true);
    co_await Engine::Seconds{kSplashTime};
    Show(splatParticles, false);
}

}  // namespace Ringtower

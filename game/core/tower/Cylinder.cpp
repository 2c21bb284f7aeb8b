/*
 * Builds a ring of the tower from pooled sections and takes it through its drop, its completion
 * and its reset. Setup fills the section list that FrontSection, PaintAtEnd and Reset walk.
 * PaintAtEnd hands sections back but leaves the list filled, so a listed section belongs to this
 * ring only while its parent says so.
 */
#include "game/core/tower/Cylinder.h"

#include <limits>

#include "game/core/gems/GemManager.h"
#include "game/core/levels/LevelDataPreSplat.h"
#include "game/core/pool/Pooling.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Variables.h"
#include "game/core/tower/CylinderSection.h"
#include "game/core/tower/NextCylinder.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_CylinderEffects.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {
namespace {
void Show(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
bool Contains(const std::vector<int>& list, int value) {
    for (int v : list)
        if (v == value) return true;
    return false;
}
}  // namespace

void Cylinder::Setup(const std::shared_ptr<Engine::Material>& paintMat, const LevelDataPreSplat& preSplats) {
    const std::vector<int>& gems = Core::GemManager->CalculateGemsToPlace(preSplats);
    Show(cylinderComplete, false);
    if (cylinderCompleteRenderer) cylinderCompleteRenderer->SetSharedMaterial(paintMat);
    // This drops the pointers without returning the sections, so a ring used before has to go
    // through Reset first.
    cylinderSections.clear();
    for (int i = 0; i < kSections; ++i) {
        Engine::GameObject* obj = sectionTemplate ? Core::Pooling->Spawn(*sectionTemplate) : nullptr;
        // A failed spawn leaves a gap, while the others keep the yaw of their own index. Positions
        // in the list can then differ from i.
        if (!obj) continue;
        auto* section = obj->GetComponent<CylinderSection>();
        obj->SetParent(&gameObject(), false);
        // A pooled object may still carry its last placement, so position, rotation and scale are
        // all set anew.
        obj->transform().localPosition = Engine::Vector3::Zero();
        obj->transform().SetLocalEulerAngles({-90.0f, 0.0f, SectionYaw(i)});
        obj->transform().localScale = Engine::Vector3::One();
        if (!section) continue;
        section->Setup(paintMat);
        // Paint goes before gems: an index found in both gets paint and no gem.
        if (preSplats.Paints(i)) {
            section->PreSplat();
        } else if (Contains(gems, i)) {
            section->AddGem();
        }
        cylinderSections.push_back(section);
    }
}

void Cylinder::Reset() {
    // After the ring was completed its sections went back to the pool and may serve a newer
    // ring now: only those still on this ring are returned.
    for (auto it = cylinderSections.rbegin(); it != cylinderSections.rend(); ++it) {
        Engine::GameObject& obj = (*it)->gameObject();
        if (obj.parent() == &gameObject()) Core::Pooling->Despawn(obj);
    }
    cylinderSections.clear();
    HideEffects();
}

// The completed look is not hidden here; Setup does that when the ring is used again.
void Cylinder::HideEffects() {
    Show(cylinderGlow, false);
    Show(ringWave, false);
    Show(fireworks, false);
}

CylinderSection* Cylinder::FrontSection() const {
    // The ring's placement is worked out once; each detector is then carried through its
    // section's local placement only, instead of walking the whole parent chain 18 times.
    const Engine::Matrix4x4 ringToWorld = transform().localToWorldMatrix();
    CylinderSection* front = nullptr;
    float best = std::numeric_limits<float>::max();
    for (CylinderSection* s : cylinderSections) {
        const Engine::Transform* d = s->Detector();
        const Engine::Transform& st = s->transform();
        float z = 0;
        // The shortcut holds only for a detector directly under its section and a section directly
        // under this ring. Otherwise the detector's full world position is used.
        if (d && d->parent() == &st && st.parent() == &transform()) {
            const Engine::Vector3 p =
                st.localPosition + st.localRotation * Engine::Vector3::Scale(st.localScale, d->localPosition);
            // Only depth is compared, so one matrix row is enough. With a row of 0, 0, 1, 5 a
            // point at z -2 comes out at 3.
            z = ringToWorld.m[2][0] * p.x + ringToWorld.m[2][1] * p.y + ringToWorld.m[2][2] * p.z + ringToWorld.m[2][3];
        } else if (d) {
            z = d->position().z;
        }
        // The smallest world z is the front; on a tie the earlier section stays.
        if (z < best) {
            best = z;
            front = s;
        }
    }
    // If no depth compared as smaller, the first section stands in, so null is returned only for a
    // ring without sections.
    if (!front && !cylinderSections.empty()) front = cylinderSections.front();
    return front;
}

void Cylinder::DoMoveDown(float /*time*/, float endY) {
    // Two drops at once would both write the position each frame, so the newer one takes over.
    if (moveRoutine_ != 0) StopRoutine(moveRoutine_);
    moveRoutine_ = StartRoutine(MoveDownRoutine(endY));
}

Engine::Routine Cylinder::MoveDownRoutine(float endY) {
    // The drop always lasts the settings' TimeToMoveDown, which is what callers pass.
    const NextCylinder& settings = *Variables::NextCylinder;
    Engine::Transform& t = transform();
    const Engine::Vector3 target{t.localPosition.x, endY, 0};
    float progress = 0;
    for (;;) {
        // With a TimeToMoveDown of 0.5, frames of 0.1 add 0.2 each and the drop takes five. The
        // setting has to be above 0.
        progress += clock().deltaTime() / settings.TimeToMoveDown;
        // The curve is a height above endY: 3 with an endY of 2 puts the ring at 5. It has to come
        // down to 0 for the ring to rest at endY.
        t.localPosition = {target.x, settings.CylinderMoveCurve.Evaluate(progress) + endY, target.z};
        // Showing the wave also makes this test fail from then on, so the impact sounds once per
        // drop until HideEffects hides the wave. Without a wave object there is no sound either.
        if (progress >= 0.5f && ringWave && !ringWave->activeSelf()) TriggerRingwave();
        co_await Engine::NextFrame{};
        if (progress >= 1) break;
    }
    moveRoutine_ = 0;
}

void Cylinder::TriggerRingwave() {
    AudioManager::CylinderEffects->PlayCylinderImpact();
    Show(ringWave, true);
}

void Cylinder::PaintAtEnd() {
    DoGlow();
    // Setup gave the complete ring the same paint material as the sections, so it can take their
    // place as they go back to the pool.
    Show(cylinderComplete, true);
    for (CylinderSection* s : cylinderSections)
        if (s->gameObject().parent() == &gameObject()) Core::Pooling->Despawn(s->gameObject());
}

void Cylinder::DoGlow() {
    Show(cylinderGlow, true);
}

void Cylinder::Fireworks() {
    Show(fireworks, true);
}

}  // namespace Ringtower

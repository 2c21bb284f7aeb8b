/*
 * Takes each new ring from the pool, adds it to a list ordered bottom to top and hands it to the
 * spin manager. NewCylinder picks the colour, material and layout first, because the bullet count
 * comes from the layout and the ring's set-up needs both the material and the layout. Rings go
 * back to the pool in Reset, or one at a time when the tower is trimmed.
 */
#include "game/core/tower/CylinderManager.h"

#include "game/core/colours/ColorManager.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/levels/LevelData.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/pool/Pooling.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Sequences.h"
#include "game/core/registry/Variables.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/NextCylinder.h"
#include "game/core/tower/NextCylinderSequence.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"

namespace Ringtower {

void CylinderManager::Reset() {
    // A ring change left running by the previous game would build into this one.
    if (Sequences::NextCylinder) Sequences::NextCylinder->Cancel();
    // Ring changes leave the root sunk by one ring height apiece, so without this the next game's
    // first ring, placed at local zero, would start too low.
    if (towerRoot) towerRoot->transform().localPosition = Engine::Vector3::Zero();
    for (Cylinder* ring : allCylinders) {
        ring->Reset();
        Core::Pooling->Despawn(ring->gameObject());
    }
    allCylinders.clear();
    // The ring is back in the pool now; FrontSection answers null until NewCylinder sets the next
    // one.
    CurrentCylinder = nullptr;
}

void CylinderManager::NewCylinder(bool firstCylinder) {
    ColorManager& colours = *Core::ColorManager;
    colours.GenerateColor();
    colours.GenerateMaterial();
    const LevelDataPreSplat& layout = Levels::Data->GetPreSplats();
    Core::BulletManager->NewLevel(Levels::Difficulty->CalculateNumberOfBullets(layout));

    Engine::GameObject* obj = cylinderRootTemplate ? Core::Pooling->Spawn(*cylinderRootTemplate) : nullptr;
    Cylinder* ring = obj ? obj->GetComponent<Cylinder>() : nullptr;
    if (!ring) return;
    CurrentCylinder = ring;
    obj->SetParent(towerRoot, false);
    Engine::Transform& t = obj->transform();
    t.localPosition = Engine::Vector3::Zero();
    t.localRotation = Engine::Quaternion::Identity();
    t.localScale = Engine::Vector3::One();
    if (!firstCylinder) {
        // At the start of its drop, so no frame shows it inside the ring below.
        const NextCylinder& settings = *Variables::NextCylinder;
        // The new ring is not in the list yet, so the count equals its index. With the default
        // tuning and one ring standing, it starts at 2.5 + 0.45 * 1 = 2.95 and later comes to rest
        // at 0.45.
        t.localPosition.y =
            settings.CylinderMoveCurve.Evaluate(0) + settings.CylinderYScale * static_cast<float>(CylinderCount());
    }
    ring->Setup(colours.CurrentMaterial(), layout);
    allCylinders.push_back(ring);
    Core::SpinManager->StartNewCylinder(ring);
}

CylinderSection* CylinderManager::FrontSection() const {
    return CurrentCylinder ? CurrentCylinder->FrontSection() : nullptr;
}

Cylinder* CylinderManager::CylinderAtIndex(int i) const {
    if (i < 0 || i >= CylinderCount()) return nullptr;
    return allCylinders[static_cast<std::size_t>(i)];
}

void CylinderManager::ClearUpBottomCylinders() {
    // Sixteen rings are left alone; with seventeen the bottom one goes. A call removes at most one
    // ring.
    if (CylinderCount() <= kMaxCylinders) return;
    Cylinder* bottom = allCylinders.front();
    bottom->Reset();  // returns only sections still on it: the others may serve a newer ring
    Core::Pooling->Despawn(bottom->gameObject());
    allCylinders.erase(allCylinders.begin());
}

}  // namespace Ringtower

/*
 * Keeps the ball count and the column of markers. NewLevel() sets the count at once, while a
 * routine refills or spawns the markers one by one, so for a moment the column can be shorter than
 * the count. Firing empties markers from the top down and restoring fills them upwards, with
 * BulletsRemaining as the index in both directions.
 */
#include "game/core/gun/BulletManager.h"

#include "game/core/gun/Bullet.h"
#include "game/core/pool/Pooling.h"
#include "game/core/registry/Core.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void BulletManager::Awake() {
    activeBullets.clear();
    activeBullets.reserve(24);  // a ring holds at most 18 balls
}

void BulletManager::Reset() {
    BulletsRemaining = 0;
    if (appearRoutine_) StopRoutine(appearRoutine_);
    appearRoutine_ = 0;
    for (auto it = activeBullets.rbegin(); it != activeBullets.rend(); ++it)
        Core::Pooling->Despawn((*it)->gameObject());
    activeBullets.clear();
    ++ringSerial_;
    ++gameSerial_;
}

void BulletManager::NewLevel(int bulletCount) {
    if (Core::DebugSettings && Core::DebugSettings->OneBulletPerFloor) bulletCount = 1;
    BulletsRemaining = bulletCount;
    ++ringSerial_;
    // Two routines working on the same column would interleave, so the old one is stopped first.
    if (appearRoutine_) StopRoutine(appearRoutine_);
    appearRoutine_ = StartRoutine(AppearRoutine(bulletCount));
}

Engine::Routine BulletManager::AppearRoutine(int bulletCount) {
    for (int i = 0; i < bulletCount; ++i) {
        Bullet* marker = nullptr;
        // Markers of the previous ring are reused and only missing ones spawned: going from 4 to 6
        // balls refills indices 0 to 3 and spawns 4 and 5.
        if (static_cast<int>(activeBullets.size()) < i + 1) {
            Engine::GameObject* obj = bulletTemplate ? Core::Pooling->Spawn(*bulletTemplate) : nullptr;
            if (!obj) break;
            obj->SetParent(bulletGroup, false);
            obj->transform().localScale = Engine::Vector3::One();
            obj->transform().localPosition = Engine::Vector3(0, gapBetweeBullets * static_cast<float>(i), 0);
            marker = obj->GetComponent<Bullet>();
            activeBullets.push_back(marker);
        } else {
            marker = activeBullets[static_cast<std::size_t>(i)];
        }
        if (marker) marker->Setup();
        co_await Engine::Seconds{kAppearInterval};
    }
    // Surplus markers from a ring with more balls leave from the top, so the indices of the others
    // stay valid.
    while (static_cast<int>(activeBullets.size()) > bulletCount) {
        Core::Pooling->Despawn(activeBullets.back()->gameObject());
        activeBullets.pop_back();
    }
    appearRoutine_ = 0;
}

void BulletManager::ShootBullet() {
    if (BulletsRemaining < 1 || static_cast<int>(activeBullets.size()) < BulletsRemaining) return;
    --BulletsRemaining;
    // The lowered count is the index of the marker just used: with 5 balls left, the shot leaves 4
    // and empties index 4.
    if (Bullet* marker = activeBullets[static_cast<std::size_t>(BulletsRemaining)]) marker->Empty();
}

void BulletManager::RestoreBullets(int count) {
    while (BulletsRemaining < count) {
        if (BulletsRemaining < static_cast<int>(activeBullets.size()))
            if (Bullet* marker = activeBullets[static_cast<std::size_t>(BulletsRemaining)]) marker->Setup();
        ++BulletsRemaining;
    }
}

}  // namespace Ringtower

#pragma once
#include <cstdint>
#include <vector>

#include "game/core/gun/BulletManagerTuning.h"
#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Ringtower {

class Bullet;

// The ball column of the ring in play: how many balls are left, and one marker per ball.
class BulletManager : public Engine::Component, public BulletManagerTuning {
public:
    // Scene fields.
    const Engine::Template* bulletTemplate = nullptr;
    Engine::GameObject* bulletGroup = nullptr;

    std::vector<Bullet*> activeBullets;  // index 0 at the bottom
    int BulletsRemaining = 0;

    void Reset();
    void NewLevel(int bulletCount);
    void ShootBullet();
    void RestoreBullets(int count);
    bool IsBulletsLeft() const { return BulletsRemaining > 0; }

    // Bumped at every game start and every new ring: a ball in flight, or a staged step, that
    // belongs to an older ring or game can tell that it is stale.
    std::uint64_t RingSerial() const { return ringSerial_; }
    std::uint64_t GameSerial() const { return gameSerial_; }

    static constexpr double kAppearInterval = 0.0125;

protected:
    void Awake() override;

private:
    Engine::Routine AppearRoutine(int bulletCount);

    std::uint64_t appearRoutine_ = 0;
    std::uint64_t ringSerial_ = 0;
    std::uint64_t gameSerial_ = 0;
};

}  // namespace Ringtower

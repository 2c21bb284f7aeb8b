#pragma once
#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/render/AnimationPlayer.h"

namespace Engine {
class GameObject;
class Material;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace Engine

namespace Ringtower {

class Gem;

// One of a ring's 18 sections (pooled). A ball that lands on it paints it, or, when it is
// already painted, makes a bad hit.
class CylinderSection : public Engine::Component {
public:
    // Scene fields.
    Engine::GameObject* beforeModel = nullptr;
    Engine::GameObject* afterModel = nullptr;
    Engine::Renderer* paintModelRenderer = nullptr;
    Engine::AnimationPlayer* paintSplatAnimation = nullptr;
    Engine::AnimationPlayer::ClipPtr splatClip;
    Engine::AnimationPlayer::ClipPtr fillClip;
    Engine::GameObject* splatParticles = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    Engine::Transform* detector = nullptr;
    Engine::Transform* gemPoint = nullptr;

    Gem* attachedGem = nullptr;
    std::shared_ptr<Engine::Material> paintFillMaterial;
    bool IsHit = false;  // painted, by a hit or at set-up

    Engine::Transform* Detector() const { return detector; }

    void Setup(const std::shared_ptr<Engine::Material>& paintMat);
    void PreSplat();
    void AddGem();
    void FillAnim();
    void Repaint();
    void DoPlaintSplat();

    // How long the splash stays after a good hit.
    static constexpr double kSplashTime = 2.0;

private:
    Engine::Routine SplashRoutine();
};

}  // namespace Ringtower

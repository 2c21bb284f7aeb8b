/*
 * Sorts a scene's components into lists by what they are, so that users of the lists need no casts
 * of their own. Rebuild refills the lists through KindOf, whose answers per type outlast the
 * rebuilds. The pointers are not owned and are only as fresh as the last Rebuild.
 */
#include "platform/render/SceneIndex.h"

#include <algorithm>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"

namespace Render {

std::uint8_t SceneIndex::KindOf(Engine::Component* c) {
    std::type_index type(typeid(*c));
    auto it = kinds_.find(type);
    if (it != kinds_.end()) return it->second;
    std::uint8_t k = 0;
    if (dynamic_cast<Engine::Renderer*>(c)) k |= kRenderer;
    if (dynamic_cast<Engine::ParticleSystem*>(c)) k |= kParticles;
    if (dynamic_cast<Engine::Camera*>(c)) k |= kCamera;
    if (dynamic_cast<Engine::AudioSource*>(c)) k |= kAudio;
    if (dynamic_cast<Engine::AnimationPlayer*>(c)) k |= kAnimator;
    // Types of no kind are stored as 0 too, so their five casts run once as well.
    kinds_.emplace(type, k);
    return k;
}

void SceneIndex::Rebuild(const Engine::Scene& scene) {
    renderers_.clear();
    particles_.clear();
    cameras_.clear();
    audio_.clear();
    animators_.clear();
    for (Engine::Component* c : scene.FindAll<Engine::Component>()) {
        std::uint8_t k = KindOf(c);
        if (!k) continue;
        // Separate tests, as one component may have several bits; each static_cast holds because a
        // dynamic_cast to that type set the bit.
        if (k & kRenderer) renderers_.push_back(static_cast<Engine::Renderer*>(c));
        if (k & kParticles) particles_.push_back(static_cast<Engine::ParticleSystem*>(c));
        if (k & kCamera) cameras_.push_back(static_cast<Engine::Camera*>(c));
        if (k & kAudio) audio_.push_back(static_cast<Engine::AudioSource*>(c));
        if (k & kAnimator) animators_.push_back(static_cast<Engine::AnimationPlayer*>(c));
    }
    particleObjects_.clear();
    for (const Engine::ParticleSystem* p : particles_) particleObjects_.push_back(&p->gameObject());
    // HasParticles does a binary search and needs this order by address.
    std::sort(particleObjects_.begin(), particleObjects_.end());
}

bool SceneIndex::HasParticles(const Engine::GameObject& object) const {
    return std::binary_search(particleObjects_.begin(), particleObjects_.end(), &object);
}

}  // namespace Render

#pragma once
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {
class AnimationPlayer;
class AudioSource;
class Camera;
class Component;
class GameObject;
class ParticleSystem;
class Renderer;
class Scene;
}  // namespace Engine

namespace Render {

// The components the window draws and plays, gathered once per frame in creation order.
// Each component's kind is worked out once per C++ type, so a frame costs one table look-up
// per component.
class SceneIndex {
public:
    void Rebuild(const Engine::Scene& scene);

    const std::vector<Engine::Renderer*>& renderers() const { return renderers_; }
    const std::vector<Engine::ParticleSystem*>& particles() const { return particles_; }
    const std::vector<Engine::Camera*>& cameras() const { return cameras_; }
    const std::vector<Engine::AudioSource*>& audioSources() const { return audio_; }
    const std::vector<Engine::AnimationPlayer*>& animationPlayers() const { return animators_; }

    // True when the object carries a particle system (its renderer shows the particles).
    bool HasParticles(const Engine::GameObject& object) const;

private:
    enum Kind : std::uint8_t { kRenderer = 1, kParticles = 2, kCamera = 4, kAudio = 8, kAnimator = 16 };
    std::uint8_t KindOf(Engine::Component* c);

    std::unordered_map<std::type_index, std::uint8_t> kinds_;
    std::vector<Engine::Renderer*> renderers_;
    std::vector<Engine::ParticleSystem*> particles_;
    std::vector<Engine::Camera*> cameras_;
    std::vector<Engine::AudioSource*> audio_;
    std::vector<Engine::AnimationPlayer*> animators_;
    std::vector<const Engine::GameObject*> particleObjects_;  // sorted
};

}  // namespace Render

#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/render/Particle.h"

namespace Engine {

// Emits and moves simple particles (position, velocity, age) on scaled time, for the drawing side
// to show. Particles start at a random point of a sphere of shapeRadius and fly outwards at
// startSpeed; new ones take the startColor of the moment. Storage for maxParticles is taken once,
// so a running effect does not allocate. Random draws come from the system's own source seeded
// from the scene's seed (and randomSeed), so effects are reproducible and never shift the game's
// own draws.
class ParticleSystem : public Component {
public:
    Color startColor = Color::White();
    float startLifetime = 1;  // seconds
    float startSpeed = 5;     // units per second
    float startSize = 1;
    float gravityModifier = 0;  // 1 = 9.81 units/s² downwards
    float shapeRadius = 0;
    float duration = 1;  // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;  // play whenever enabled
    float rateOverTime = 10;  // particles per second while emitting
    int burstCount = 0;       // particles emitted at once when play starts
    int maxParticles = 100;
    std::uint64_t randomSeed = 0;

    void Play();
    // Stops emitting; live particles run out unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits now, up to maxParticles alive.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    float time() const { return elapsed_; }

    // Advances the simulation by dt seconds (Update does this with the scaled frame time).
    void Simulate(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Reserve();

    std::vector<Particle> particles_;
    Random random_;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace Engine

/*
 * Spawns particles that fly outwards in random directions and advances them by the frame time on
 * Update. Play resets the cycle and fires the burst; Simulate then ages and moves the live
 * particles first and emits afterwards, so a new particle is first moved in the following step.
 * When a cycle that does not loop runs out, emission stops but playing lasts until the last
 * particle has died.
 */
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Scene.h"

namespace Engine {
namespace {
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    // splitmix64 step over the pair, so nearby seeds give unrelated streams.
    std::uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void ParticleSystem::Awake() {
    random_.Seed(Mix(scene().options().seed, randomSeed));
    Reserve();
}

void ParticleSystem::Reserve() {
    // Runs again on Play, so a maxParticles raised after Awake gets its storage before the burst.
    if (maxParticles > 0 && particles_.capacity() < static_cast<std::size_t>(maxParticles))
        particles_.reserve(static_cast<std::size_t>(maxParticles));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Play() {
    Reserve();
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction uniform on the sphere: z uniform in [-1, 1], angle uniform around it.
        float z = random_.Range(-1.0f, 1.0f);
        float angle = random_.Range(0.0f, 6.2831853f);
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Vector3 dir{r * std::cos(angle), r * std::sin(angle), z};
        Particle p;
        p.position = dir * (shapeRadius * random_.Value());
        p.velocity = dir * startSpeed;
        // A lifetime of 0 makes the next Simulate remove the particle, even with dt 0.
        p.lifetime = startLifetime > 0 ? startLifetime : 0;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(clock().deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    float gravity = -9.81f * gravityModifier * dt;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put so that it is checked too; order is
            // not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y += gravity;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        elapsed_ += dt;
        emitDebt_ += rateOverTime * dt;
        if (emitDebt_ >= 1) {
            // Only whole particles are emitted: a debt of 2.5 emits 2 and carries 0.5 over. What
            // Emit refuses at maxParticles is not owed later.
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        if (elapsed_ >= duration) {
            if (loop && duration > 0) {
                // Keeps the overshoot: 2.3 s with a duration of 1 continues at 0.3, with one
                // burst.
                elapsed_ = std::fmod(elapsed_, duration);
                if (burstCount > 0) Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace Engine

/*
 * Runs a ParticleSystem inside a small Scene and checks emission, lifetime, repeatability,
 * pausing, the particle cap and gravity. Settings are written to the component first, then
 * Initialise starts playback unless playOnAwake is off, and each Step moves the scene on by the
 * 0.1 s given in its options. Expected counts follow from that step: 10 particles a second means
 * one per Step. Most tests share a fixture scene with seed 1, while the two about randomness build
 * their own scenes to choose the seeds.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/render/ParticleSystem.h"

using namespace Engine;

namespace {

// The particles are copied into a vector because the scene that owns them is destroyed on return.
// With a rate of 0, the burst of 5 is the only source.
std::vector<Particle> RunSplash(std::uint64_t seed) {
    Scene scene{SceneOptions{seed, 0.1}};
    auto& ps = scene.CreateObject("splash").AddComponent<ParticleSystem>();
    ps.burstCount = 5;
    ps.rateOverTime = 0;
    ps.shapeRadius = 0.5f;
    scene.Initialise();
    scene.Step();
    auto p = ps.particles();
    return {p.begin(), p.end()};
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    auto a = RunSplash(7), b = RunSplash(7), c = RunSplash(8);
    ASSERT_EQ(a.size(), 5u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
    }
    // One differing velocity is enough to show that the seed matters.
    EXPECT_NE(a[0].velocity, c[0].velocity);
    // Each flies outwards at the start speed.
    for (const Particle& p : a) EXPECT_NEAR(p.velocity.Magnitude(), 5, 1e-4f);
}

TEST(ParticleSystem, ParticlesDoNotTouchTheScenesRandomSource) {
    Scene with{SceneOptions{3, 0.1}}, without{SceneOptions{3, 0.1}};
    auto& ps = with.CreateObject("splash").AddComponent<ParticleSystem>();
    ps.loop = true;
    ps.rateOverTime = 100;
    with.Initialise();
    without.Initialise();
    // Both scenes take the same number of steps, so a different next random number could only come
    // from the particles.
    for (int i = 0; i < 10; ++i) with.Step(), without.Step();
    // Without live particles the comparison below would prove nothing.
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_EQ(with.random().Range(0, 1000000), without.random().Range(0, 1000000));
}

struct SplashFixture : ::testing::Test {
    Scene scene{SceneOptions{1, 0.1}};
    // The references point into scene, so scene has to be declared, and thus built, before them.
    GameObject& obj = scene.CreateObject("splatParticles");
    ParticleSystem& ps = obj.AddComponent<ParticleSystem>();
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Step();
    }
};

TEST_F(SplashFixture, EmitsForItsDurationAndEndsWhenTheLastParticleDies) {
    ps.rateOverTime = 10;
    ps.duration = 1;
    ps.startLifetime = 0.5f;
    ps.startColor = {1, 0, 0, 1};
    scene.Initialise();  // plays on awake
    EXPECT_TRUE(ps.isPlaying());
    Steps(5);
    EXPECT_EQ(ps.particleCount(), 5);  // one per 0.1 s; none old enough to die yet
    ps.startColor = {0, 1, 0, 1};
    Steps(1);
    // New particles are appended at the end, and a colour is fixed at emission, so the older ones
    // stay red.
    EXPECT_EQ(ps.particles()[ps.particleCount() - 1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(ps.particles()[0].color, (Color{1, 0, 0, 1}));
    // Eleven steps make 1.1 s, past the 1 s duration, but particles born near the end still have
    // part of their 0.5 s left.
    Steps(5);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // still showing the last ones
    // Now at 1.7 s, beyond the last possible death at about 1.5 s.
    Steps(6);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(SplashFixture, FrozenAtTimeScaleZeroAndClearedWhenHidden) {
    ps.playOnAwake = false;
    ps.burstCount = 3;
    ps.startLifetime = 0.2f;
    scene.Initialise();
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    scene.clock().SetTimeScale(0);
    // Ten unscaled steps would be 1 s, five times the 0.2 s lifetime, so survivors show that
    // ageing follows scaled time. The burst still comes out at scale 0.
    Steps(10);
    EXPECT_EQ(ps.particleCount(), 3);
    Vector3 at = ps.particles()[0].position;
    Steps(1);
    EXPECT_EQ(ps.particles()[0].position, at);
    obj.SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(SplashFixture, NeverMoreThanMaxParticles) {
    ps.maxParticles = 4;
    ps.rateOverTime = 1000;
    ps.loop = true;
    ps.startLifetime = 10;
    scene.Initialise();
    // The rate asks for 100 particles per step against a cap of 4, and the explicit Emit has to
    // respect the same cap.
    Steps(3);
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 4);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(SplashFixture, GravityPullsParticlesDown) {
    ps.playOnAwake = false;
    // With no start speed, the final velocity is gravity alone: 10 steps of 0.1 s at 9.81 give
    // -9.81.
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.startLifetime = 5;
    scene.Initialise();
    ps.Emit(1);
    Steps(10);  // 1 s of fall in steps of 0.1 s
    EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f, 1e-3f);
    // The exact fall is about 4.9; stepwise integration gives 4.4 or 5.4 depending on whether
    // position or velocity is updated first, and the bound admits both.
    EXPECT_LT(ps.particles()[0].position.y, -4);
}

}  // namespace

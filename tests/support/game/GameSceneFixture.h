#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "game/scene/GameScene.h"
#include "tests/support/TempDir.h"

namespace RingtowerTest {

// A fresh temporary folder, removed again at the end of the test.
using TempDir = TestSupport::TempDir;

// Builds the real game scene headless on the fixed 1/60 s clock, with its own data folder.
class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override { Build(); }

    // Builds (or rebuilds, as a new launch over the same data folder) the scene.
    void Build(std::uint64_t seed = 1) {
        game.reset();
        Ringtower::GameSceneOptions options;
        options.seed = seed;
        options.contentDir = RINGTOWER_TEST_CONTENT_DIR;
        options.dataDir = data.path();
        game = std::make_unique<Ringtower::GameScene>(options);
    }

    Engine::Scene& scene() { return game->scene(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game->Step();
    }
    // Steps whole frames until at least this much game time has passed.
    void StepSeconds(double seconds) {
        double end = scene().clock().time() + seconds - 1e-9;
        while (scene().clock().time() < end) game->Step();
    }
    // Steps until the condition holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 60 * 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            game->Step();
        }
        return condition();
    }

    TempDir data;
    std::unique_ptr<Ringtower::GameScene> game;
};

}  // namespace RingtowerTest

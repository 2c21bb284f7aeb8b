#pragma once
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/core/flow/GameFlow.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/registry/Core.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/time/ScopedWallClock.h"
#include "platform/engine/time/WallClock.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/game/GameSceneFixture.h"

namespace RingtowerTest {

// The real scene, driven like a player: clicks through the event system, the back key, swipes.
class FrontEndFixture : public GameSceneFixture {
protected:
    void SetUp() override { Launch(); }

    // Builds (again, as a new launch over the same data folder) with the host's video answer.
    void Launch(const std::string& videoResult = "ok", double videoDelay = 0) {
        game.reset();
        Ringtower::GameSceneOptions options;
        options.seed = 1;
        options.contentDir = RINGTOWER_TEST_CONTENT_DIR;
        options.dataDir = data.path();
        options.videoResult = videoResult;
        options.videoDelaySeconds = videoDelay;
        game = std::make_unique<Ringtower::GameScene>(options);
    }

    // A player who has played before: the first launch stores the new game, the second loads it
    // and stays on the front end.
    void LaunchReturningPlayer(const std::string& videoResult = "ok") {
        Step(3);
        Launch(videoResult);
        Step(3);
        ASSERT_TRUE(Ringtower::Core::ScreenManager->IsShowingFrontEnd());
        ASSERT_FALSE(Ringtower::Core::GameFlow->IsGameRunning());
    }

    // Presses and releases the element through the event system (after a frame, so newly shown
    // pop-ups have registered their elements).
    bool Click(Engine::GameObject* element) {
        if (!element) return false;
        Engine::EventSystem* events = Engine::EventSystem::current(scene());
        return events && events->Click(*element);
    }

    // A press and release at a point of the screen (pixels, origin bottom-left).
    void TapAt(Engine::Vector2 pixel) {
        scene().input().SetPointer(true, pixel);
        Step();
        scene().input().SetPointer(false, pixel);
        Step();
    }

    void PressBack() {
        scene().input().PressBack();
        Step();
    }

    // Holds the pointer at a height of a quarter screen, moves it by `dx` screen widths over
    // `frames` frames and lets go.
    void Swipe(float fromX, float dx, int frames = 20) {
        Engine::Input& in = scene().input();
        const Engine::Vector2 size = in.screenSize();
        const float y = size.y * 0.25f;
        in.SetPointer(true, {fromX * size.x, y});
        Step();
        for (int i = 1; i <= frames; ++i) {
            in.SetPointer(true, {(fromX + dx * static_cast<float>(i) / static_cast<float>(frames)) * size.x, y});
            Step();
        }
        in.SetPointer(false, {(fromX + dx) * size.x, y});
        Step();
    }

    // Starts a game from the front end's play button and waits until firing is allowed.
    bool PlayUntilFiring() {
        Engine::GameObject* play = Named("Btn_Play");
        if (!Click(play)) return false;
        return StepUntil([] { return Ringtower::Core::PlayerInput->CanFire(); });
    }

    Engine::GameObject* Named(const char* name) {
        for (Engine::GameObject* root : {game->context().canvas, game->context().managers})
            if (Engine::GameObject* found = root->Find(name)) return found;
        return nullptr;
    }
    template <class T>
    T& Single() {
        return scene().FindSingle<T>();
    }

    static bool Shown(const Engine::GameObject* obj) { return obj && obj->activeInHierarchy(); }
    static std::string TextOf(const Engine::Text* t) { return t ? t->text() : std::string("<none>"); }

    Store::PreferenceStore& Store() { return *Ringtower::Core::SaveLoad->store; }

    // Fixes the device clock at a moment the test moves by hand.
    void PinClock() {
        // On a whole second, so that stored instants (100 ns steps) read back to the same time.
        pinned_ = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        pinnedClock_.emplace([this] { return pinned_; });
    }
    void AdvanceClock(std::chrono::system_clock::duration d) { pinned_ += d; }

private:
    std::chrono::system_clock::time_point pinned_{};
    std::optional<Engine::ScopedWallClock> pinnedClock_;
};

}  // namespace RingtowerTest

#include "apps/ringtower/HeadlessRunner.h"

#include <chrono>
#include <iostream>

#include "apps/ringtower/GameSceneFactory.h"
#include "game/autoplay/AutoplayRunner.h"
#include "platform/engine/time/WallClock.h"

namespace RingtowerApp {

Ringtower::AutoplayOptions AutoplayOptionsFrom(const RingtowerOptions& options) {
    Ringtower::AutoplayOptions autoplay;
    autoplay.levels = options.levels;
    autoplay.missRate = options.missRate;
    autoplay.maxFrames = options.frames.value_or(0);
    autoplay.seed = options.seed;
    autoplay.claimChests = options.claimChests;
    if (options.player == "human") {
        autoplay.player = Ringtower::PlayerModel::Human;
        autoplay.timingNoiseMs = options.timingNoiseMs;
    }
    return autoplay;
}

int RunHeadless(const RingtowerOptions& options) {
    auto game = MakeGameScene(options);
    // The device clock follows the fixed-step clock from the real start, so timers that run on
    // real time (the extra life) come out the same in every run of a seed, however fast it runs.
    const auto start = std::chrono::system_clock::now();
    Engine::WallClock::SetSource([&game, start] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(game->scene().clock().unscaledTime()));
    });
    struct RestoreClock {
        ~RestoreClock() { Engine::WallClock::SetSource({}); }
    } restore;
    if (options.autoplay) {
        Ringtower::RunAutoplay(*game, AutoplayOptionsFrom(options), std::cout);
        return 0;
    }
    const std::int64_t frames = options.frames.value_or(600);
    for (std::int64_t i = 0; i < frames; ++i) game->Step();
    std::cout << "ran " << frames << " frames headless\n";
    return 0;
}

}  // namespace RingtowerApp

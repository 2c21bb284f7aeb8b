#include "apps/ringtower/HeadlessRunner.h"

#include <chrono>
#include <iostream>

#include "apps/ringtower/GameSceneFactory.h"
#include "apps/ringtower/SaveReport.h"
#include "game/autoplay/AutoplayRunner.h"
#include "game/core/registry/Core.h"
#include "game/frontend/save/SaveLoad.h"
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
    autoplay.maxGames = options.maxGames;
    autoplay.stallFrames = options.stallFrames;
    return autoplay;
}

int RunHeadless(const RingtowerOptions& options) {
    auto game = MakeGameScene(options);
    const SaveReport saves(*Ringtower::Core::SaveLoad->store);
    if (const std::string unusable = saves.Unusable(); !unusable.empty()) {
        std::cerr << "ringtower: " << unusable << "\n";
        return kUsageExitCode;
    }
    if (const std::string start = saves.AtStart(); !start.empty()) std::cerr << "ringtower: " << start << "\n";
    // Any failed save ends the run with one line and a failure status, whatever else it did.
    auto finish = [&saves](int code) {
        const std::string summary = saves.Summary();
        if (summary.empty()) return code;
        std::cerr << "ringtower: " << summary << "\n";
        return code == 0 ? 1 : code;
    };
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
        const Ringtower::AutoplaySummary summary =
            Ringtower::RunAutoplay(*game, AutoplayOptionsFrom(options), std::cout);
        return finish(summary.gaveUp.empty() ? 0 : 1);
    }
    const std::int64_t frames = options.frames.value_or(600);
    for (std::int64_t i = 0; i < frames; ++i) game->Step();
    std::cout << "ran " << frames << " frames headless\n";
    return finish(0);
}

}  // namespace RingtowerApp

#include "apps/ringtower/HeadlessRunner.h"

#include <iostream>

#include "apps/ringtower/GameSceneFactory.h"
#include "game/autoplay/AutoplayRunner.h"

namespace RingtowerApp {

Ringtower::AutoplayOptions AutoplayOptionsFrom(const RingtowerOptions& options) {
    Ringtower::AutoplayOptions autoplay;
    autoplay.levels = options.levels;
    autoplay.missRate = options.missRate;
    autoplay.maxFrames = options.frames.value_or(0);
    autoplay.seed = options.seed;
    autoplay.claimChests = options.claimChests;
    return autoplay;
}

int RunHeadless(const RingtowerOptions& options) {
    auto game = MakeGameScene(options);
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

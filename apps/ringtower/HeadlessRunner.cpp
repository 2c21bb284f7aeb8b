#include "apps/ringtower/HeadlessRunner.h"

#include <iostream>

#include "apps/ringtower/GameSceneFactory.h"

namespace RingtowerApp {

int RunHeadless(const RingtowerOptions& options) {
    auto game = MakeGameScene(options);
    const std::int64_t frames = options.frames.value_or(600);
    for (std::int64_t i = 0; i < frames; ++i) game->Step();
    std::cout << "ran " << frames << " frames headless\n";
    return 0;
}

}  // namespace RingtowerApp

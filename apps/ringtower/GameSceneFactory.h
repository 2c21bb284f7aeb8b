#pragma once
#include <memory>

#include "apps/ringtower/RingtowerOptions.h"
#include "game/scene/GameScene.h"
#include "platform/store/DataFolder.h"

namespace RingtowerApp {

// The game scene as the command line asks for it.
inline std::unique_ptr<Ringtower::GameScene> MakeGameScene(const RingtowerOptions& options) {
    Ringtower::GameSceneOptions scene;
    scene.seed = options.seed;
    scene.contentDir = options.contentDir;
    scene.dataDir = Store::DataFolder(options.dataDir).path();
    scene.videoResult = options.videoResult;
    scene.videoDelaySeconds = options.videoDelay;
    return std::make_unique<Ringtower::GameScene>(scene);
}

}  // namespace RingtowerApp

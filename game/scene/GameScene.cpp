/*
 * Creates an engine scene from the options, wraps it in a context that five builders receive in
 * turn, then initialises the result.
 */
#include "game/scene/GameScene.h"

#include "game/scene/FrontEndSceneBuilder.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/ServicesSceneBuilder.h"
#include "game/scene/SpineSceneBuilder.h"
#include "game/scene/TowerSceneBuilder.h"

#ifndef RINGTOWER_CONTENT_DIR
// Used when the build defines no path; being relative, it resolves against the working directory.
#define RINGTOWER_CONTENT_DIR "content"
#endif

namespace Ringtower {

std::filesystem::path GameScene::DefaultContentDir() {
    return RINGTOWER_CONTENT_DIR;
}

GameScene::GameScene(GameSceneOptions options) {
    Engine::SceneOptions sceneOptions;
    sceneOptions.seed = options.seed;
    scene_ = std::make_unique<Engine::Scene>(sceneOptions);
    // Dereferences scene_, so the scene must already exist; an empty dataDir is passed on
    // unchanged.
    context_ = std::make_unique<SceneContext>(
        SceneContext{*scene_, options.contentDir.empty() ? DefaultContentDir() : options.contentDir, options.dataDir});
    context_->videoResult = options.videoResult;
    context_->videoDelaySeconds = options.videoDelaySeconds;

    SpineSceneBuilder::Build(*context_);
    TowerSceneBuilder::Build(*context_);
    PlaySceneBuilder::Build(*context_);
    ServicesSceneBuilder::Build(*context_);
    FrontEndSceneBuilder::Build(*context_);
    scene_->Initialise();
}

// Members are destroyed in reverse declaration order, so context_ goes before the scene it was
// built from.
GameScene::~GameScene() = default;

}  // namespace Ringtower

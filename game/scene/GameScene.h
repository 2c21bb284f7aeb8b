#pragma once
#include <filesystem>
#include <memory>

#include "game/scene/SceneContext.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

struct GameSceneOptions {
    std::uint64_t seed = 1;
    std::filesystem::path contentDir;  // empty: the content folder shipped with the build
    std::filesystem::path dataDir;     // empty: the user's data folder
    std::string videoResult = "ok";    // the host stand-in's answer to video requests
    double videoDelaySeconds = 0;
};

// The one scene of the game, built in code: the registries and the spine, then every concern's
// objects, then the registries fill and the components wake.
class GameScene {
public:
    explicit GameScene(GameSceneOptions options);
    ~GameScene();

    Engine::Scene& scene() { return *scene_; }
    SceneContext& context() { return *context_; }
    void Step() { scene_->Step(); }
    void Step(double seconds) { scene_->Step(seconds); }

    static std::filesystem::path DefaultContentDir();

private:
    std::unique_ptr<Engine::Scene> scene_;
    std::unique_ptr<SceneContext> context_;
};

}  // namespace Ringtower

#pragma once
#include <filesystem>
#include <string>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Ringtower {

// What the scene builders share: the scene, where things live, and the objects that several
// concerns hang their parts under.
struct SceneContext {
    Engine::Scene& scene;
    std::filesystem::path contentDir;  // authored data (levels, bosses, schemes, tuning)
    std::filesystem::path dataDir;     // the player's saved state

    // How the desktop stand-in for the host activity answers video requests.
    std::string videoResult = "ok";  // ok | fail | none (never answers)
    double videoDelaySeconds = 0;

    Engine::GameObject* managers = nullptr;    // parent of the manager components' objects
    Engine::GameObject* world = nullptr;       // 3D play field: tower, gun, camera
    Engine::GameObject* canvas = nullptr;      // root of every screen element
    Engine::GameObject* gameScreen = nullptr;  // in-game UI: floor labels, ball column, gems
    Engine::GameObject* frontEnd = nullptr;    // the swipeable front-end pages
    Engine::GameObject* popups = nullptr;      // pop-ups over everything
};

}  // namespace Ringtower

#pragma once
#include <memory>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Store {
class PreferenceStore;
}

namespace VokCenterTool {

// Builds the centre's object tree in a scene, as its scene file would hold it: a root with its
// own canvas, scaler, orientation watcher, privacy manager and VokCenter; an input event system
// of its own (inactive until the centre needs it); and the container (hidden) with the overlay
// and the three wrappers.
class VokCenterBuilder {
public:
    struct Options {
        int sortingOrder = 100;  // above the host's canvases
        // Where the terms flag is kept; without one it lives in memory for this run.
        std::shared_ptr<Store::PreferenceStore> preferences;
    };

    // The root object. A second centre in the same scene removes itself at creation.
    static Engine::GameObject& Build(Engine::Scene& scene, const Options& options);
    static Engine::GameObject& Build(Engine::Scene& scene) { return Build(scene, Options{}); }
};

}  // namespace VokCenterTool

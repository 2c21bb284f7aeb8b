#pragma once
#include "centre/core/Dispatcher.h"
#include "platform/engine/core/Scene.h"

namespace CentreTests {

// A scene that holds a live Dispatcher, made on the test's (main) thread.
struct DispatcherScene {
    Engine::Scene scene;
    VokCenterTool::Dispatcher* dispatcher = nullptr;

    DispatcherScene() {
        dispatcher = &scene.CreateObject("Dispatcher").AddComponent<VokCenterTool::Dispatcher>();
        scene.Initialise();
    }
    void Frame() { scene.Step(); }
};

}  // namespace CentreTests

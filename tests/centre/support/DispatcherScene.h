#pragma once
#include "centre/core/Dispatcher.h"
#include "platform/engine/core/Scene.h"

namespace CentreTests {

// A scene that holds a live Dispatcher, made on the test's (main) thread. Tests hand every
// completion in before they end, so nothing of theirs runs in a later test's frames.
struct DispatcherScene {
    Engine::Scene scene;
    VokCenterTool::Dispatcher* dispatcher = nullptr;

    DispatcherScene() {
        dispatcher = &scene.CreateObject("Dispatcher").AddComponent<VokCenterTool::Dispatcher>();
        scene.Initialise();
        scene.Step();  // runs what an earlier test's workers handed in late
    }
    void Frame() { scene.Step(); }
};

}  // namespace CentreTests

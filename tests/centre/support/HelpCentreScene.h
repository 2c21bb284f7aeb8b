/*
 * Builds a complete help centre in a scene of its own and tears it down again, so that a test can
 * press buttons and step frames against the real objects. The constructor resets the shared
 * services, builds and starts the centre, then begins recording events; the destructor undoes this
 * in a fixed order. Settings and device are process-wide, so two of these should not be alive at
 * once.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "centre/core/Dispatcher.h"
#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterBuilder.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/navigation/NavigationController.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

namespace CentreTests {

// A host scene with a dispatcher and the centre, the default theme set; it records the centre's
// interaction events as "element/type".
struct HelpCentreScene {
    // Held by pointer so that the destructor can end the scene at a chosen moment, before the
    // settings it uses are reset.
    std::unique_ptr<Engine::Scene> scene = std::make_unique<Engine::Scene>();
    std::vector<std::string> events;
    VokCenterTool::VokCenter::VokCenterEvent::Handle handle = 0;

    HelpCentreScene() {
        Engine::Services::resources().Clear();
        VokCenterTool::VokCenterSettings::Reset();
        // The reset leaves no theme, so one is set before the centre is built.
        VokCenterTool::VokCenterSettings::SetTheme(std::make_shared<VokCenterTool::VokCenterTheme>());
        Engine::Services::device() = Engine::Device{};
        Engine::Services::device().SetScreenSize(1080, 1920);
        scene->CreateObject("Dispatcher").AddComponent<VokCenterTool::Dispatcher>();
        VokCenterTool::VokCenterBuilder::Build(*scene);
        scene->Initialise();
        scene->Step();
        // Added after the first step, so events raised during start-up are not recorded.
        handle = VokCenterTool::VokCenter::AddOnInteraction(
            [this](VokCenterTool::VokCenter*, const VokCenterTool::VokCenterEventArgs& args) {
                events.push_back(args.Element() + "/" + VokCenterTool::ToString(args.Type()));
            });
    }
    ~HelpCentreScene() {
        // The listener captures this object, so it is removed before anything is torn down;
        // otherwise an event raised while the scene ends could still reach it.
        VokCenterTool::VokCenter::RemoveOnInteraction(handle);
        scene.reset();
        VokCenterTool::VokCenterSettings::Reset();
        Engine::Services::device() = Engine::Device{};
    }
    // The registered listener holds this object's address, and a copy would also remove the same
    // handle a second time.
    HelpCentreScene(const HelpCentreScene&) = delete;
    HelpCentreScene& operator=(const HelpCentreScene&) = delete;

    VokCenterTool::HelpCenterWrapper& Help() { return *VokCenterTool::VokCenter::HelpCenter(); }
    VokCenterTool::NavigationController& Navigation() { return *Help().Navigation(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step();
    }
};

}  // namespace CentreTests

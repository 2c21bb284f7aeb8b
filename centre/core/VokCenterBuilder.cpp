/*
 * Describes the centre's object tree in one template lambda and has the scene instantiate it,
 * returning the root. Inside the lambda the order matters: the canvas scaler, managers, event
 * system and container come first, then VokCenter receives pointers to them, then each wrapper is
 * added and its panels are built. The two small helpers create the stretched objects and the
 * inactive wrapper objects under the container.
 */
#include "centre/core/VokCenterBuilder.h"

#include "centre/core/OrientationManager.h"
#include "centre/core/OverlayBackground.h"
#include "centre/core/VokCenter.h"
#include "centre/helpcentre/HelpCenterBuilder.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/privacy/DataManagementWrapper.h"
#include "centre/privacy/PrivacyManager.h"
#include "centre/privacy/PrivacyPanelsBuilder.h"
#include "centre/privacy/TermsWrapper.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace VokCenterTool {
namespace {

Engine::GameObject& Panel(Engine::Scene& scene, const char* name, Engine::GameObject& parent) {
    Engine::GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<Engine::RectTransform>().Stretch();
    return object;
}

// Wrapper is the component type to add. The object is switched off before the component joins it,
// so each wrapper starts out closed.
template <class Wrapper>
Wrapper& AddWrapper(Engine::Scene& scene, const char* name, Engine::GameObject& container) {
    Engine::GameObject& object = Panel(scene, name, container);
    object.SetActive(false);
    return object.AddComponent<Wrapper>();
}

}  // namespace

Engine::GameObject& VokCenterBuilder::Build(Engine::Scene& scene, const Options& options) {
    // The lambda holds scene and options by reference, so the template must not outlive this call;
    // it is a local used only by the return below.
    const Engine::Template tpl(VokCenter::Tag, [&scene, &options](Engine::GameObject& root) {
        root.AddComponent<Engine::RectTransform>().Stretch();
        root.AddComponent<Engine::Canvas>().sortingOrder = options.sortingOrder;
        auto& scaler = root.AddComponent<Engine::CanvasScaler>();
        auto& orientation = root.AddComponent<OrientationManager>();
        auto& privacy = root.AddComponent<PrivacyManager>();
        privacy.SetPreferenceStore(options.preferences);

        Engine::GameObject& eventSystemObject = scene.CreateObject("EventSystem", &root);
        eventSystemObject.SetActive(false);
        auto& eventSystem = eventSystemObject.AddComponent<Engine::EventSystem>();

        Engine::GameObject& container = Panel(scene, "Container", root);
        container.SetActive(false);
        // The overlay is created ahead of the three wrappers, which makes it their earlier sibling
        // in the container.
        Engine::GameObject& overlay = Panel(scene, "Overlay", container);
        overlay.AddComponent<Engine::Image>();
        overlay.AddComponent<OverlayBackground>();

        // These pointers must be filled in before the lambda ends, since VokCenter reads its scene
        // content once creation completes.
        auto& center = root.AddComponent<VokCenter>();
        center._container = &container;
        center._eventSystem = &eventSystem;
        center._containerScaler = &scaler;
        center._orientationManager = &orientation;
        center._privacyManager = &privacy;
        center._helpCenter = &AddWrapper<HelpCenterWrapper>(scene, "HelpCenter", container);
        // The builder takes a reference to the wrapper, so _helpCenter has to be assigned first;
        // the same holds for the two panel builders below.
        HelpCenterBuilder::Build(*center._helpCenter);
        center._terms = &AddWrapper<TermsWrapper>(scene, "Terms", container);
        center._dataManagement = &AddWrapper<DataManagementWrapper>(scene, "DataManagement", container);
        PrivacyPanelsBuilder::BuildTerms(*center._terms, privacy);
        PrivacyPanelsBuilder::BuildDataManagement(*center._dataManagement, privacy);
    });
    return scene.Instantiate(tpl);
}

}  // namespace VokCenterTool

/*
 * Gives each view its lifecycle: Awake lays out the object, Show and Hide announce the change and
 * then switch the object on or off, and OnDestroy releases what the view built. The element
 * collection and the factory are created on first use. HelpCenterNavigation looks up the help
 * centre at each call and returns null without one, so callers must test the result.
 */
#include "centre/navigation/ViewController.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/navigation/NavigationController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"

namespace VokCenterTool {

ElementCollection& ViewController::Collection() {
    if (!_collection) _collection.emplace();
    return *_collection;
}

ElementFactory& ViewController::Factory() {
    if (!_factory) {
        HelpCenterWrapper* help = VokCenter::HelpCenter();
        // The source is taken once, at the first call; without a help centre at that moment the
        // factory starts with a null source.
        _factory.emplace(help ? &help->ElementSource() : nullptr);
    }
    return *_factory;
}

NavigationController* ViewController::HelpCenterNavigation() {
    HelpCenterWrapper* help = VokCenter::HelpCenter();
    return help ? help->Navigation() : nullptr;
}

void ViewController::Awake() {
    // Runs before _layoutRect and _layoutGroup are filled in here, so an OnCreated override cannot
    // count on them.
    OnCreated();
    _layoutRect = GetComponent<Engine::RectTransform>();
    if (!_layoutRect) _layoutRect = &gameObject().AddComponent<Engine::RectTransform>();
    _layoutRect->anchorMin = {0, 1};
    _layoutRect->anchorMax = {1, 1};
    _layoutRect->pivot = {0, 1};
    _layoutRect->anchoredPosition = {0, 0};
    _layoutRect->sizeDelta = {0, 0};
    _layoutGroup = GetComponent<Engine::LayoutGroup>();
    if (!_layoutGroup) _layoutGroup = &gameObject().AddComponent<Engine::LayoutGroup>();
    _layoutGroup->kind = Engine::LayoutGroup::Kind::Vertical;
    // Children keep their own heights and take the full width.
    _layoutGroup->childControlHeight = false;
    _layoutGroup->childForceExpandHeight = false;
    _layoutGroup->childControlWidth = true;
    _layoutGroup->childForceExpandWidth = true;
    _layoutGroup->childAlignment = Engine::TextAnchor::UpperLeft;
}

void ViewController::Show() {
    // A model named "Faq" sends "View_Faq"; without a model the name is just "View_".
    VokCenter::TriggerEvent(
        VokCenterEventArgs("View_" + (_model ? _model->Name() : std::string()), VokCenterEventType::Interaction));
    TriggerOnWillShow();
    gameObject().SetActive(true);
}

void ViewController::Hide() {
    // A view left while loading must not leave its indicator behind. Push hides the old view
    // before showing the new one, so an indicator started by the new one stays up.
    if (NavigationController* nav = HelpCenterNavigation()) nav->HidePreloader();
    TriggerOnWillHide();
    gameObject().SetActive(false);
}

void ViewController::TriggerOnWillShow() {
    if (OnWillShow.listenerCount() > 0) OnWillShow.Invoke();
}
void ViewController::TriggerOnShown() {
    if (OnShown.listenerCount() > 0) OnShown.Invoke();
}
void ViewController::TriggerOnWillHide() {
    if (OnWillHide.listenerCount() > 0) OnWillHide.Invoke();
}
void ViewController::TriggerOnHidden() {
    if (OnHidden.listenerCount() > 0) OnHidden.Invoke();
}

void ViewController::OnDestroy() {
    // Tests the members directly, since Factory() and Collection() would create what is missing.
    if (_factory) _factory->Dispose();
    if (_collection) _collection->Clear();
}

}  // namespace VokCenterTool

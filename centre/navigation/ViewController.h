#pragma once
#include <memory>
#include <optional>

#include "centre/elements/ElementCollection.h"
#include "centre/elements/ElementFactory.h"
#include "centre/navigation/IViewModel.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Event.h"

namespace Engine {
class LayoutGroup;
class RectTransform;
}  // namespace Engine

namespace VokCenterTool {

class NavigationController;

// Base of every full-width, vertically stacked view of the help centre (and of the navigation
// controller itself). At creation it hangs itself from its parent's top edge over the full width
// and stacks its children downwards.
class ViewController : public Engine::Component {
public:
    ElementCollection& Collection();
    ElementFactory& Factory();
    const std::shared_ptr<IViewModel>& Model() const { return _model; }
    void SetModel(std::shared_ptr<IViewModel> model) { _model = std::move(model); }

    Engine::Event<> OnWillShow;
    Engine::Event<> OnShown;
    Engine::Event<> OnWillHide;
    Engine::Event<> OnHidden;

    virtual void OnCreated() {}
    virtual void Show();
    virtual void Hide();

    void TriggerOnWillShow();
    void TriggerOnShown();
    void TriggerOnWillHide();
    void TriggerOnHidden();

    Engine::RectTransform* LayoutRect() const { return _layoutRect; }
    Engine::LayoutGroup* LayoutGroup() const { return _layoutGroup; }

    // The help centre's navigation controller, or nullptr without a centre.
    static NavigationController* HelpCenterNavigation();

protected:
    void Awake() override;
    void OnEnable() override { TriggerOnShown(); }
    void OnDisable() override { TriggerOnHidden(); }
    void OnDestroy() override;

private:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::optional<ElementCollection> _collection;
    std::optional<ElementFactory> _factory;
    Engine::RectTransform* _layoutRect = nullptr;
    Engine::LayoutGroup* _layoutGroup = nullptr;
    std::shared_ptr<IViewModel> _model;
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace VokCenterTool

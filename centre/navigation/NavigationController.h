#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "centre/navigation/NavigationViewController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"

namespace VokCenterTool {

// Keeps the stack of the help centre's views and doubles as the cache of views already built:
// the tail of _views is the way the user walked, views popped off it wait hidden at the front.
class NavigationController : public NavigationViewController {
public:
    template <class T>
    T* Push(std::shared_ptr<IViewModel> model);
    void Pop();

    ViewController* CurrentView() const { return _views.empty() ? nullptr : _views.back(); }
    ViewController* PreviousView() const;
    template <class T>
    bool IsCurrentView() const {
        return dynamic_cast<T*>(CurrentView()) != nullptr;
    }
    template <class T>
    int ViewIndex() const;
    template <class T>
    T* GetViewController() const;
    template <class T>
    T* CreateView();

    void SetRootView(ViewController* view);
    ViewController* RootView() const { return _rootView; }
    void ClearViewCache();
    void UpdateNavBar();

    const std::vector<ViewController*>& Views() const { return _views; }

protected:
    // The back key goes back one view (or closes the panel at the root).
    void Update() override;

private:
    // Closes the help-centre panel (nothing to go back to).
    static void ClosePanel();

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::vector<ViewController*> _views;
    ViewController* _rootView = nullptr;
    // NOLINTEND(readability-identifier-naming)
};

template <class T>
T* NavigationController::Push(std::shared_ptr<IViewModel> model) {
    ViewController* current = CurrentView();
    T* candidate = GetViewController<T>();
    if (current && current == candidate) {
        candidate->SetModel(std::move(model));
        candidate->Show();
        UpdateNavBar();
        return candidate;
    }
    if (current) current->Hide();
    if (candidate) {
        _views.erase(std::find(_views.begin(), _views.end(), candidate));
    } else {
        const bool first = _views.empty();
        candidate = CreateView<T>();
        if (first) _rootView = candidate;
    }
    _views.push_back(candidate);
    candidate->SetModel(std::move(model));
    candidate->Show();
    UpdateNavBar();
    return candidate;
}

template <class T>
int NavigationController::ViewIndex() const {
    for (std::size_t i = 0; i < _views.size(); ++i)
        if (dynamic_cast<T*>(_views[i])) return static_cast<int>(i);
    return -1;
}

template <class T>
T* NavigationController::GetViewController() const {
    for (auto it = _views.rbegin(); it != _views.rend(); ++it)
        if (auto* view = dynamic_cast<T*>(*it)) return view;
    return nullptr;
}

template <class T>
T* NavigationController::CreateView() {
    Engine::GameObject& object = scene().CreateObject(T::kTypeName, &gameObject());
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::LayoutGroup>();
    // Each view is as tall as what it stacks, so the content above can stack it in turn.
    auto& fitter = object.AddComponent<Engine::ContentSizeFitter>();
    fitter.verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    T& view = object.AddComponent<T>();
    object.transform().localScale = Engine::Vector3::One();
    object.transform().SetSiblingIndex(GetTopSiblingIndex());
    return &view;
}

}  // namespace VokCenterTool

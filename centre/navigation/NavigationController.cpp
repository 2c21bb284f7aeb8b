/*
 * Moves the user back through the views and keeps the back button in line with the position. The
 * views live in one vector whose last element is the current one; going back moves the view being
 * left to the front instead of destroying it, so Push can find and reuse it. At the root, going
 * back closes the panel.
 */
#include "centre/navigation/NavigationController.h"

#include "centre/core/VokCenter.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/helpcentre/NavBarElement.h"

namespace VokCenterTool {

ViewController* NavigationController::PreviousView() const {
    if (_views.size() < 2) return CurrentView();
    return _views[_views.size() - 2];
}

void NavigationController::Pop() {
    ViewController* current = CurrentView();
    if (!current || current == _rootView) {
        ClosePanel();
        return;
    }
    current->Hide();
    ViewController* previous = PreviousView();
    // From [A, B, C], C moves to the front, giving [C, A, B]; previous had to be read before this,
    // while C was still last.
    _views.erase(std::find(_views.begin(), _views.end(), current));
    _views.insert(_views.begin(), current);
    _views.erase(std::find(_views.begin(), _views.end(), previous));
    _views.push_back(previous);
    previous->Show();
    UpdateNavBar();
}

void NavigationController::SetRootView(ViewController* view) {
    _rootView = view;
    UpdateNavBar();
}

void NavigationController::ClearViewCache() {
    while (!_views.empty()) {
        ViewController* view = _views.back();
        _views.pop_back();
        scene().Destroy(view->gameObject());
    }
}

void NavigationController::UpdateNavBar() {
    if (!_navBar) return;
    if (CurrentView() == _rootView)
        _navBar->HideBackButton();
    else
        _navBar->ShowBackButton();
}

void NavigationController::Update() {
    if (scene().input().backPressed()) Pop();
}

void NavigationController::ClosePanel() {
    if (HelpCenterWrapper* help = VokCenter::HelpCenter()) help->Close();
}

}  // namespace VokCenterTool

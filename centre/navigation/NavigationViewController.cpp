/*
 * Passes loading-indicator calls on to the preloader element and sets up how the content area is
 * sized. While no preloader is assigned, its calls do nothing, so callers need no check.
 */
#include "centre/navigation/NavigationViewController.h"

#include "centre/elements/PreloaderElement.h"
#include "centre/helpcentre/NavBarElement.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/ContentSizeFitter.h"

namespace VokCenterTool {

void NavigationViewController::ShowPreloader() {
    if (_preloaderElement) _preloaderElement->Show();
}

void NavigationViewController::ShowPreloader(PreloaderState state) {
    if (_preloaderElement) _preloaderElement->Show(state);
}

void NavigationViewController::ShowPreloader(const std::string& customLoadingText) {
    if (_preloaderElement) _preloaderElement->Show(customLoadingText);
}

void NavigationViewController::ShowPreloaderError(const std::string& text) {
    if (_preloaderElement) _preloaderElement->ShowError(text);
}

void NavigationViewController::HidePreloader() {
    if (_preloaderElement) _preloaderElement->Hide();
}

// A bar at sibling index 2 gives 3. NavigationController::CreateView inserts there, so a new view
// lands directly below the bar, ahead of views built earlier.
int NavigationViewController::GetTopSiblingIndex() const {
    return _navBar ? _navBar->transform().GetSiblingIndex() + 1 : 0;
}

void NavigationViewController::OnCreated() {
    HidePreloader();
    // A fitter assigned beforehand wins over the one on this object; with neither, sizing is
    // skipped.
    if (!_contentFitter) _contentFitter = GetComponent<Engine::ContentSizeFitter>();
    if (_contentFitter) {
        _contentFitter->horizontalFit = Engine::ContentSizeFitter::FitMode::Unconstrained;
        _contentFitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    }
}

}  // namespace VokCenterTool

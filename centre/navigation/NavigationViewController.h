#pragma once
#include <string>

#include "centre/elements/PreloaderState.h"
#include "centre/navigation/ViewController.h"

namespace Engine {
class ContentSizeFitter;
}

namespace VokCenterTool {

class FooterBarElement;
class NavBarElement;
class PreloaderElement;

// A view that owns the navigation bar, the footer bar and the loading indicator; its content
// grows with the views so the scrolling area can scroll it.
class NavigationViewController : public ViewController {
public:
    // Scene content.
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    NavBarElement* _navBar = nullptr;
    FooterBarElement* _footerBar = nullptr;
    Engine::ContentSizeFitter* _contentFitter = nullptr;
    PreloaderElement* _preloaderElement = nullptr;
    // NOLINTEND(readability-identifier-naming)

    NavBarElement* NavBar() const { return _navBar; }
    FooterBarElement* FooterBar() const { return _footerBar; }
    PreloaderElement* Preloader() const { return _preloaderElement; }

    void ShowPreloader();
    void ShowPreloader(PreloaderState state);
    void ShowPreloader(const std::string& customLoadingText);
    // The error state with a text of the caller's (why it failed).
    void ShowPreloaderError(const std::string& text);
    void HidePreloader();
    // The sibling index just after the navigation bar (0 without one).
    int GetTopSiblingIndex() const;

    void OnCreated() override;
};

}  // namespace VokCenterTool

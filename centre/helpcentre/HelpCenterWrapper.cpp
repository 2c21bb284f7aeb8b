#include "centre/helpcentre/HelpCenterWrapper.h"

#include <atomic>
#include <memory>

#include "centre/helpcentre/FooterBarElement.h"
#include "centre/helpcentre/HelpCenterMainViewController.h"
#include "centre/helpcentre/NavBarElement.h"
#include "centre/helpcentre/models/HelpCenterViewModel.h"
#include "centre/navigation/NavigationController.h"

namespace VokCenterTool {

std::int64_t HelpCenterWrapper::NextInstanceId() {
    static std::atomic<std::int64_t> next{1};
    return next.fetch_add(1);
}

void HelpCenterWrapper::Open(std::int64_t userId, Language language, const std::string& username) {
    AbstractViewWrapper::Open(userId, language, username);
    if (_language && *_language != language && _navigation) _navigation->ClearViewCache();
    _language = language;
    // The bars showed before the opening set the language (or, the panel being open already, did
    // not show again): their texts follow it now.
    if (_navigation && _navigation->NavBar()) _navigation->NavBar()->ApplyTexts();
    if (_navigation && _navigation->FooterBar()) _navigation->FooterBar()->ApplyTexts();
    if (_navigation)
        _navigation->Push<HelpCenterMainViewController>(std::make_shared<HelpCenterViewModel>(InstanceId(), Tag, ""));
}

}  // namespace VokCenterTool

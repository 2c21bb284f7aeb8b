/*
 * Turns a click on one of the three links into an interaction event and, if the address passes the
 * check, a call to the system's opener. The click handlers differ just in the event's name and the
 * setting they read; Open does the rest.
 */
#include "centre/helpcentre/SocialBarElement.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/elements/GenericButton.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterSocialSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "centre/text/StringExtension.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/services/UrlOpener.h"

namespace VokCenterTool {

// Read again on each enabling. The handlers cope with null settings by passing on an empty
// address.
void SocialBarElement::OnEnable() {
    _settings = VokCenterSettings::SocialSettings();
}

void SocialBarElement::OnStarted() {
    if (_twitterButton) _twitterButton->OnClick().AddListener([this] { OnTwitterClick(); });
    if (_facebookButton) _facebookButton->OnClick().AddListener([this] { OnFacebookClick(); });
    if (_websiteButton) _websiteButton->OnClick().AddListener([this] { OnWebsiteClick(); });
}

void SocialBarElement::OnTwitterClick() {
    Open("Twitter", _settings ? _settings->TwitterProfileAddress() : std::string());
}

void SocialBarElement::OnFacebookClick() {
    Open("Facebook", _settings ? _settings->FacebookProfileAddress() : std::string());
}

void SocialBarElement::OnWebsiteClick() {
    Open("Website", _settings ? _settings->WebsiteAddress() : std::string());
}

void SocialBarElement::Open(const char* element, const std::string& address) {
    // Raised before the address is checked, so a click is reported even when no page opens.
    VokCenter::TriggerEvent(VokCenterEventArgs(element, VokCenterEventType::Interaction));
    // Only web addresses leave the centre: a settings file cannot make a click run another
    // scheme's handler.
    if (StringExtension::IsValidUri(address)) Engine::Services::urlOpener().OpenURL(address);
}

void SocialBarElement::ApplyTheme() {
    auto theme = Theme();
    // Returning here leaves the element unmarked, as no colours were applied.
    if (!theme) return;
    StyleBackground(theme->GenericElementBackgroundColor());
    MarkThemed();
}

}  // namespace VokCenterTool

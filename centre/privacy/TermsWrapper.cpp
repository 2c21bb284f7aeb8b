/*
 * Shows the terms notice, opens the terms page and reports acceptance. Every opening runs through
 * the username overload of Open, which opens the base view, sets the texts and raises an event;
 * the callback overload then stores a function to call on acceptance. The accept button tells the
 * privacy manager, calls that function and closes the notice, in that order. The acceptance query
 * and the subscriptions are passed on to the manager.
 */
#include "centre/privacy/TermsWrapper.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/elements/ButtonElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/localisation/Localisation.h"
#include "centre/privacy/PrivacyManager.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/text/StringExtension.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/services/UrlOpener.h"

namespace VokCenterTool {
namespace {

void SetText(TextElement* element, const char* key) {
    if (element) element->SetText(Localisation::GetString(key));
}

void Event(const char* element) {
    VokCenter::TriggerEvent(VokCenterEventArgs(element, VokCenterEventType::Interaction));
}

}  // namespace

void TermsWrapper::Awake() {
    if (_openTermsButton) _openTermsButton->OnClick().AddListener([this] { OnOpenTermsButtonClick(); });
    if (_acceptTermsButton) _acceptTermsButton->OnClick().AddListener([this] { OnAcceptTermsButtonClick(); });
}

bool TermsWrapper::HasBeenAccepted() const {
    // Without a manager the terms count as not accepted.
    return _privacyManager && _privacyManager->HasAcceptedTermsOfService();
}

std::uint64_t TermsWrapper::AddOnNeedsAccepting(std::function<void()> handler) {
    return _privacyManager ? _privacyManager->OnTermsOfServiceNeedsAccepting.AddListener(std::move(handler)) : 0;
}

void TermsWrapper::RemoveOnNeedsAccepting(std::uint64_t handle) {
    if (_privacyManager) _privacyManager->OnTermsOfServiceNeedsAccepting.RemoveListener(handle);
}

void TermsWrapper::ApplyTexts() {
    SetText(_title, "important_notice");
    SetText(_description, "terms_description");
    SetText(_openTermsButton, "terms_of_service");
    SetText(_acceptTermsButton, "ok");
}

void TermsWrapper::Open(std::int64_t userId, Language language, const std::string& username) {
    AbstractViewWrapper::Open(userId, language, username);
    ApplyTexts();  // the language was set by the opening
    Event("terms_view");
}

void TermsWrapper::Open(std::int64_t userId, Language language, AcceptCallback callback) {
    // The empty std::string selects the username overload; the callback is stored once that
    // opening is done.
    Open(userId, language, std::string());
    _acceptCallback = std::move(callback);
}

void TermsWrapper::OpenForNewPlayer(Language language, AcceptCallback callback) {
    // This entry takes no user id, so 0 is passed on.
    Open(0, language, std::move(callback));
}

void TermsWrapper::OpenTermsPageUrl() {
    Event("terms_browser_page_from_popup");
    // Only a web page: a settings file cannot make the button run another scheme's handler.
    const std::string url = VokCenterSettings::TermsPageUrl();
    if (StringExtension::IsValidUri(url)) Engine::Services::urlOpener().OpenURL(url);
}

void TermsWrapper::OnAcceptTermsButtonClick() {
    if (_privacyManager) _privacyManager->AcceptTermsOfService(nullptr);
    // This is the one place that runs the callback, so it receives true and never false.
    if (_acceptCallback) _acceptCallback(true);
    // The notice to close is looked up after the callback has run, and may be absent.
    if (TermsWrapper* terms = VokCenter::TermsOfService()) terms->Close();
}

}  // namespace VokCenterTool

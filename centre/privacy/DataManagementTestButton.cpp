/*
 * Opens one of two privacy panels with sample values when the Button on the same object is
 * clicked.
 */
#include "centre/privacy/DataManagementTestButton.h"

#include "centre/core/VokCenter.h"
#include "centre/privacy/DataManagementWrapper.h"
#include "centre/privacy/TermsWrapper.h"
#include "platform/engine/ui/Button.h"

namespace VokCenterTool {

void DataManagementTestButton::Start() {
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void DataManagementTestButton::OnClick() {
    // A value other than DataManagement leads to the terms notice; if the centre returns no panel,
    // the click does nothing.
    if (_view == PrivacyView::DataManagement) {
        if (DataManagementWrapper* panel = VokCenter::DataManagement()) panel->Open(kSampleUserId, _language, "");
    } else if (TermsWrapper* terms = VokCenter::TermsOfService()) {
        terms->Open(kSampleUserId, _language, TermsWrapper::AcceptCallback{});
    }
}

}  // namespace VokCenterTool

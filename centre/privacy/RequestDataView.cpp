/*
 * Takes an e-mail address, asks for a copy of the user's data and draws the request as default,
 * pending or ready. Typing only changes the status hint; pressing the button checks the address
 * again, sends the request and draws pending at once. OnDataRequestStatusResponse fills in the
 * stored address and picks the drawing by the state in the reply. The pending and ready drawings
 * hide the send button, and the default one shows it again.
 */
#include "centre/privacy/RequestDataView.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/elements/ButtonElement.h"
#include "centre/elements/InputTextElement.h"
#include "centre/elements/TextElement.h"
#include "centre/localisation/Localisation.h"
#include "centre/privacy/PrivacyManager.h"
#include "centre/text/StringExtension.h"
#include "connector/records/DataDumpRequestStatus.h"
#include "connector/records/DataRequestState.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/InputField.h"

namespace VokCenterTool {
namespace {

void Event(const char* element) {
    VokCenter::TriggerEvent(VokCenterEventArgs(element, VokCenterEventType::Interaction));
}

void SetText(TextElement* element, const std::string& text) {
    if (element) element->SetText(text);
}

// Replaces every {0} in the pattern. The search resumes after the inserted value, so a value that
// itself holds {0} cannot cause an endless loop: "Code: {0}" with "a{0}" gives "Code: a{0}".
std::string FormatOne(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}

}  // namespace

void RequestDataView::OnCreated() {
    if (_closeViewButton) _closeViewButton->OnClick().AddListener([this] { OnCloseViewButtonClick(); });
    if (_sendEmailButton) _sendEmailButton->OnClick().AddListener([this] { OnSendEmailButtonClick(); });
    if (_emailInput && _emailInput->InputField())
        _emailInput->InputField()->onValueChanged.AddListener([this](const std::string& v) { OnInputFieldChanged(v); });
}

void RequestDataView::OnEnable() {
    SetText(_title, Localisation::GetString("request_data_title"));
    DrawFromLatestThenRefresh();
}

void RequestDataView::Open() {
    AbstractDataManagementView::Open();
    Event("request_data_view");
}

void RequestDataView::OnInputFieldChanged(const std::string& value) {
    // Only the hint follows the typing. The button stays usable with an invalid address, so the
    // click has to check it again.
    SetStatusText(Localisation::GetString(StringExtension::IsValidEmail(value) ? "press_ok" : "enter_your_email"));
}

void RequestDataView::OnSendEmailButtonClick() {
    const std::string email = _emailInput ? _emailInput->Text() : std::string();
    if (StringExtension::IsValidEmail(email)) {
        Event("request_data_ok_button");
        if (PrivacyManager)
            PrivacyManager->RequestDataDump(email, Guarded(&AbstractDataManagementView::OnDataRequestStatusResponse));
        // Drawn without waiting for the reply, which also hides the button against a second press.
        DrawPendingUI();
    } else {
        Event("request_data_invalid_ok_button");
        SetStatusText("<color=#FF0000>" + Localisation::GetString("invalid_email") + "</color>");
    }
}

void RequestDataView::OnDataRequestStatusResponse(const PrivacyResponseModel& response) {
    // Such a reply leaves the current drawing alone; the lines below need a status to read.
    if (!response.Success() || !response.HasDataDumpStatus()) return;
    auto status = response.DataDumpStatus();
    // The stored address goes in without raising the field's change listeners' status text.
    if (_emailInput && _emailInput->InputField())
        _emailInput->InputField()->SetTextWithoutNotify(status->email.value_or(""));
    switch (status->GetState()) {
        case VelmoraConnector::DataRequestState::Pending:
            DrawPendingUI();
            break;
        case VelmoraConnector::DataRequestState::Ready:
            DrawReadyUI(status->password.value_or(""));
            break;
        // Any state other than pending or ready offers the form again.
        default:
            DrawDefaultUI();
            break;
    }
}

void RequestDataView::SetStatusText(const std::string& text) {
    SetText(_status, text);
}

void RequestDataView::DrawDefaultUI() {
    SetText(_description, Localisation::GetString("request_data_description"));
    SetStatusText(Localisation::GetString("enter_your_email"));
    if (_sendEmailButton) {
        // The button's text is set only here because the other two drawings hide it.
        _sendEmailButton->SetText(Localisation::GetString("ok"));
        _sendEmailButton->gameObject().SetActive(true);
    }
}

void RequestDataView::DrawPendingUI() {
    SetText(_description, Localisation::GetString("request_data_pending_description"));
    SetStatusText(Localisation::GetString("your_request_is_pending_status"));
    if (_sendEmailButton) _sendEmailButton->gameObject().SetActive(false);
}

void RequestDataView::DrawReadyUI(const std::string& password) {
    SetText(_description, Localisation::GetString("request_data_ready_description"));
    SetStatusText(FormatOne(Localisation::GetString("data_ready_description_status"), password));
    if (_sendEmailButton) _sendEmailButton->gameObject().SetActive(false);
}

}  // namespace VokCenterTool

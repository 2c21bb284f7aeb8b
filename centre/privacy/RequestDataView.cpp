/*
 * Runs the panel that asks for a copy of the user's data by e-mail. A click on send checks the
 * address, draws Sending and passes the request to the privacy manager; OnDataDumpResponse then
 * leaves Sending according to the reply, and status replies choose between the pending, ready and
 * default panels. The Draw functions share state_, which also acts as a gate: status replies are
 * dropped while it is Sending, so the export's reply has to change it before passing its own
 * status on.
 */
#include "centre/privacy/RequestDataView.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/core/VokLogger.h"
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

// Puts the value in place of each {0}. The search goes on behind the inserted text, so a value
// that itself holds {0} is not expanded again and the loop ends: "Code: {0}" with "a{0}" gives
// "Code: a{0}", as the next search starts at 6 + 4 = 10, the end of the text.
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
    ApplyTexts();
    DrawFromLatestThenRefresh();
}

// Only the title is the same in all states; the description, status and button label come from the
// Draw function that Redraw picks.
void RequestDataView::ApplyTexts() {
    SetText(_title, Localisation::GetString("request_data_title"));
    Redraw();
}

void RequestDataView::Redraw() {
    switch (state_) {
        case DrawnState::Sending:
            DrawSendingUI();
            break;
        case DrawnState::Pending:
            DrawPendingUI();
            break;
        case DrawnState::Ready:
            // The password is kept from the last ready status, so the panel can be redrawn without
            // asking the server. DrawReadyUI then assigns the string to itself, which leaves it
            // unchanged.
            DrawReadyUI(password_);
            break;
        case DrawnState::Failed:
            DrawFailedUI();
            break;
        case DrawnState::Default:
            DrawDefaultUI();
            break;
    }
}

void RequestDataView::Open() {
    AbstractDataManagementView::Open();
    Event("request_data_view");
}

// Changes the hint under the field but not state_. After a failure, typing replaces the error text
// while the state stays Failed, so a later Redraw brings the error back.
void RequestDataView::OnInputFieldChanged(const std::string& value) {
    SetStatusText(Localisation::GetString(StringExtension::IsValidEmail(value) ? "press_ok" : "enter_your_email"));
}

void RequestDataView::OnSendEmailButtonClick() {
    const std::string email = _emailInput ? _emailInput->Text() : std::string();
    if (StringExtension::IsValidEmail(email)) {
        Event("request_data_ok_button");
        // Drawn first: a manager without a queue answers at once.
        DrawSendingUI();
        if (PrivacyManager) {
            PrivacyManager->RequestDataDump(
                email, Guarded([this](const PrivacyResponseModel& response) { OnDataDumpResponse(response); }));
        } else {
            // No reply can come without a manager, so Sending is left at once; otherwise the send
            // button would stay hidden.
            DrawFailedUI();
        }
    } else {
        // A rejected address sends nothing and leaves state_ and the button alone, so the user can
        // correct the address and press again.
        Event("request_data_invalid_ok_button");
        SetStatusText(ErrorMarkup(Localisation::GetString("invalid_email")));
    }
}

// Ends Sending in one of three ways: an error draws the failure, a reply with a dump status is
// drawn by that status, and a success without one is taken as pending.
void RequestDataView::OnDataDumpResponse(const PrivacyResponseModel& response) {
    if (!response.Success()) {
        VokLogger::LogWarning("The data export request failed: " + response.ErrorMessage().value_or(""), this);
        DrawFailedUI();
    } else if (response.HasDataDumpStatus()) {
        state_ = DrawnState::Pending;  // taken: a status reply may now draw
        OnDataRequestStatusResponse(response);
    } else {
        DrawPendingUI();
    }
}

void RequestDataView::OnDataRequestStatusResponse(const PrivacyResponseModel& response) {
    // While the export is on its way, its own reply decides what is drawn.
    if (state_ == DrawnState::Sending) return;
    // A failed or empty status reply leaves the panel as it is, so a refresh that does not get
    // through cannot wipe a pending or ready panel.
    if (!response.Success() || !response.HasDataDumpStatus()) return;
    auto status = response.DataDumpStatus();
    // The stored address goes in without raising the field's change listeners' status text.
    if (_emailInput && _emailInput->InputField())
        _emailInput->InputField()->SetTextWithoutNotify(status->email.value_or(""));
    // A state other than pending or ready brings the form back, so a new request can be sent.
    switch (status->GetState()) {
        case VelmoraConnector::DataRequestState::Pending:
            DrawPendingUI();
            break;
        case VelmoraConnector::DataRequestState::Ready:
            // A ready status without a password is still drawn as ready, with an empty string in
            // the text.
            DrawReadyUI(status->password.value_or(""));
            break;
        default:
            DrawDefaultUI();
            break;
    }
}

void RequestDataView::SetStatusText(const std::string& text) {
    SetText(_status, text);
}

void RequestDataView::DrawDefaultUI() {
    state_ = DrawnState::Default;
    SetText(_description, Localisation::GetString("request_data_description"));
    SetStatusText(Localisation::GetString("enter_your_email"));
    // ApplyTexts does not touch this button, so its label is set here and in DrawFailedUI, the two
    // states that show it.
    if (_sendEmailButton) {
        _sendEmailButton->SetText(Localisation::GetString("ok"));
        _sendEmailButton->gameObject().SetActive(true);
    }
}

void RequestDataView::DrawPendingUI() {
    state_ = DrawnState::Pending;
    SetText(_description, Localisation::GetString("request_data_pending_description"));
    SetStatusText(Localisation::GetString("your_request_is_pending_status"));
    // With the button hidden, the user cannot send a second request while the first is pending.
    if (_sendEmailButton) _sendEmailButton->gameObject().SetActive(false);
}

void RequestDataView::DrawReadyUI(const std::string& password) {
    state_ = DrawnState::Ready;
    // Stored before drawing so that Redraw can fill the same text in again, for instance when the
    // view is next enabled.
    password_ = password;
    SetText(_description, Localisation::GetString("request_data_ready_description"));
    SetStatusText(FormatOne(Localisation::GetString("data_ready_description_status"), password));
    if (_sendEmailButton) _sendEmailButton->gameObject().SetActive(false);
}

// The address stays in the field; only the send button goes until a reply comes.
void RequestDataView::DrawSendingUI() {
    state_ = DrawnState::Sending;
    SetText(_description, Localisation::GetString("request_data_description"));
    SetStatusText(Localisation::GetString("request_sending_status"));
    if (_sendEmailButton) _sendEmailButton->gameObject().SetActive(false);
}

// Uses the description of the default panel, because the user is back at the same step: the
// address is still in the field and the button sends it again.
void RequestDataView::DrawFailedUI() {
    state_ = DrawnState::Failed;
    SetText(_description, Localisation::GetString("request_data_description"));
    SetStatusText(ErrorMarkup(Localisation::GetString("request_failed_status")));
    if (_sendEmailButton) {
        _sendEmailButton->SetText(Localisation::GetString("ok"));
        _sendEmailButton->gameObject().SetActive(true);
    }
}

}  // namespace VokCenterTool

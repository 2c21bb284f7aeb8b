/*
 * Runs the removal panel as a small state machine: each Draw function records its state in state_
 * and sets the status text and which of the two buttons shows. A click draws the expected result
 * at once and then sends the change through the privacy manager, followed by a status request.
 * OnChangeResponse takes the reply to the change, OnDataRequestStatusResponse the status replies,
 * and state_ decides which of those may still redraw the panel.
 */
#include "centre/privacy/RemoveDataView.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/core/VokLogger.h"
#include "centre/elements/ButtonElement.h"
#include "centre/elements/TextElement.h"
#include "centre/localisation/Localisation.h"
#include "centre/privacy/PrivacyManager.h"
#include "centre/privacy/RemoveDataConfirmationView.h"
#include "connector/records/DataRemovalRequestStatus.h"
#include "connector/records/DataRequestState.h"
#include "platform/engine/core/GameObject.h"

namespace VokCenterTool {
namespace {

void SetText(TextElement* element, const char* key) {
    if (element) element->SetText(Localisation::GetString(key));
}

void SetShown(ButtonElement* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// Listeners are added without clearing earlier ones, so this must run once per view; a second run
// would handle each click twice.
void RemoveDataView::OnCreated() {
    if (_closeViewButton) _closeViewButton->OnClick().AddListener([this] { OnCloseViewButtonClick(); });
    if (_removeDataButton) _removeDataButton->OnClick().AddListener([this] { OnRemoveDataButtonClick(); });
    if (_cancelRemoveDataButton)
        _cancelRemoveDataButton->OnClick().AddListener([this] { OnCancelRemoveDataButtonClick(); });
}

void RemoveDataView::OnEnable() {
    ApplyTexts();
    DrawFromLatestThenRefresh();
}

void RemoveDataView::ApplyTexts() {
    SetText(_title, "remove_data_title");
    SetText(_description, "remove_data_description");
    SetText(_removeDataButton, "remove_data_title");
    SetText(_cancelRemoveDataButton, "cancel_data_removal");
    // The status text depends on state_, so it is left to Redraw. Setting the texts again
    // therefore keeps a pending or failed panel as it was.
    Redraw();
}

// Each Draw function sets state_ to the value that selected it, so redrawing changes no state.
void RemoveDataView::Redraw() {
    switch (state_) {
        case DrawnState::Pending:
            DrawPendingUI();
            break;
        case DrawnState::RemovalFailed:
            DrawFailedUI(false);
            break;
        case DrawnState::CancelFailed:
            DrawFailedUI(true);
            break;
        case DrawnState::Default:
            DrawDefaultUI();
            break;
    }
}

void RemoveDataView::Open() {
    AbstractDataManagementView::Open();
    VokCenter::TriggerEvent(VokCenterEventArgs("remove_data_view", VokCenterEventType::Interaction));
}

void RemoveDataView::OnRemoveDataButtonClick() {
    // Without a confirmation view the click does nothing, rather than sending a removal nobody
    // confirmed.
    if (!_removeDataConfirmationView) return;
    _removeDataConfirmationView->Open([this] { OnRemovalConfirmed(); }, [this] { OnRemovalCancelled(); });
}

// Each change is drawn at once as done; a failed reply takes that back. The status request is
// queued after it, so its answer comes after the change.
void RemoveDataView::OnRemovalConfirmed() {
    // Drawn before the request goes out: if the manager answered with a failure during the call,
    // drawing afterwards would cover it.
    DrawPendingUI();
    if (!PrivacyManager) return DrawFailedUI(false);
    PrivacyManager->RequestDataRemoval(
        Guarded([this](const PrivacyResponseModel& response) { OnChangeResponse(response, false); }));
    GetLatestDataRequestStatus();
}

// Nothing has been sent at this point, so there is nothing to take back. It also clears an earlier
// failure: after RemovalFailed, a new click that is then cancelled ends in Default.
void RemoveDataView::OnRemovalCancelled() {
    DrawDefaultUI();
}

void RemoveDataView::OnCancelRemoveDataButtonClick() {
    DrawDefaultUI();
    // No manager means no reply will come, so the failure is drawn here, with the cancel button
    // offered again.
    if (!PrivacyManager) return DrawFailedUI(true);
    PrivacyManager->CancelDataRemoval(
        Guarded([this](const PrivacyResponseModel& response) { OnChangeResponse(response, true); }));
    GetLatestDataRequestStatus();
}

// Only a failure needs work, since the click already drew the success. The flag picks the wording
// of the log line and which button comes back.
void RemoveDataView::OnChangeResponse(const PrivacyResponseModel& response, bool cancel) {
    if (!response.Success()) {
        VokLogger::LogWarning(std::string(cancel ? "The cancellation" : "The removal") +
                                  " request failed: " + response.ErrorMessage().value_or(""),
                              this);
        DrawFailedUI(cancel);
    }
}

void RemoveDataView::OnDataRequestStatusResponse(const PrivacyResponseModel& response) {
    // After a failed change the failure stays until the player acts again: the status that
    // follows it failed too, or says what the server holds.
    const bool failedChange = state_ == DrawnState::RemovalFailed || state_ == DrawnState::CancelFailed;
    // Outside a failed change, a failed reply or one without a removal status is drawn as no
    // removal pending. The return also keeps the code below from using a status that did not come.
    if (!response.Success() || !response.HasDataRemovalStatus()) {
        if (!failedChange) DrawDefaultUI();
        return;
    }
    if (response.DataRemovalStatus()->GetState() == VelmoraConnector::DataRequestState::Pending) {
        // After a failed cancellation, a pending status only confirms that the removal still
        // stands, so the failure stays on screen. After a failed removal it means the server does
        // hold one, so the pending panel with its cancel button replaces the failure.
        if (state_ != DrawnState::CancelFailed) DrawPendingUI();
    } else if (state_ == DrawnState::CancelFailed) {
        DrawDefaultUI();  // the server has no removal pending after all
    }
}

void RemoveDataView::DrawDefaultUI() {
    state_ = DrawnState::Default;
    SetText(_removeDataButton, "remove_data_title");
    SetShown(_removeDataButton, true);
    SetText(_status, "remove_data_cannot_be_undone_status");
    SetShown(_cancelRemoveDataButton, false);
}

void RemoveDataView::DrawPendingUI() {
    state_ = DrawnState::Pending;
    SetText(_status, "data_removal_pending_status");
    SetShown(_removeDataButton, false);
    SetShown(_cancelRemoveDataButton, true);
}

// The button of the change that failed comes back, so the player can send it again.
void RemoveDataView::DrawFailedUI(bool cancel) {
    // For example, a failed cancellation (cancel true) gives CancelFailed, hides the remove button
    // and shows the cancel button; a failed removal does the reverse.
    state_ = cancel ? DrawnState::CancelFailed : DrawnState::RemovalFailed;
    if (_status) _status->SetText(ErrorMarkup(Localisation::GetString("request_failed_status")));
    SetShown(_removeDataButton, !cancel);
    SetShown(_cancelRemoveDataButton, cancel);
}

}  // namespace VokCenterTool

/*
 * Lets the user ask for data removal and draws either the default or the pending state. The remove
 * button opens the confirmation view, whose callbacks come back here to send the request or
 * restore the default drawing. Confirming and cancelling a removal both draw the expected state at
 * once, send the change and then ask for the latest status. OnDataRequestStatusResponse handles a
 * status reply and may redraw.
 */
#include "centre/privacy/RemoveDataView.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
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

void RemoveDataView::OnCreated() {
    if (_closeViewButton) _closeViewButton->OnClick().AddListener([this] { OnCloseViewButtonClick(); });
    if (_removeDataButton) _removeDataButton->OnClick().AddListener([this] { OnRemoveDataButtonClick(); });
    if (_cancelRemoveDataButton)
        _cancelRemoveDataButton->OnClick().AddListener([this] { OnCancelRemoveDataButtonClick(); });
}

// The status line is not set here because it depends on the state; the two draw methods fill it.
void RemoveDataView::OnEnable() {
    SetText(_title, "remove_data_title");
    SetText(_description, "remove_data_description");
    SetText(_removeDataButton, "remove_data_title");
    SetText(_cancelRemoveDataButton, "cancel_data_removal");
    DrawFromLatestThenRefresh();
}

void RemoveDataView::Open() {
    AbstractDataManagementView::Open();
    VokCenter::TriggerEvent(VokCenterEventArgs("remove_data_view", VokCenterEventType::Interaction));
}

void RemoveDataView::OnRemoveDataButtonClick() {
    if (!_removeDataConfirmationView) return;
    _removeDataConfirmationView->Open([this] { OnRemovalConfirmed(); }, [this] { OnRemovalCancelled(); });
}

void RemoveDataView::OnRemovalConfirmed() {
    DrawPendingUI();
    // Queued before the status request, so the status answers after the change.
    if (PrivacyManager) PrivacyManager->RequestDataRemoval(nullptr);
    GetLatestDataRequestStatus();
}

void RemoveDataView::OnRemovalCancelled() {
    DrawDefaultUI();
}

void RemoveDataView::OnCancelRemoveDataButtonClick() {
    // Drawn before any reply; a status that is still pending switches the view back.
    DrawDefaultUI();
    if (PrivacyManager) PrivacyManager->CancelDataRemoval(nullptr);
    GetLatestDataRequestStatus();
}

void RemoveDataView::OnDataRequestStatusResponse(const PrivacyResponseModel& response) {
    // A failure and a reply without a removal status are treated alike: the remove button comes
    // back. The status is dereferenced below, so it must be present by then.
    if (!response.Success() || !response.HasDataRemovalStatus()) {
        DrawDefaultUI();
        return;
    }
    if (response.DataRemovalStatus()->GetState() == VelmoraConnector::DataRequestState::Pending) DrawPendingUI();
}

void RemoveDataView::DrawDefaultUI() {
    SetText(_removeDataButton, "remove_data_title");
    SetShown(_removeDataButton, true);
    SetText(_status, "remove_data_cannot_be_undone_status");
    SetShown(_cancelRemoveDataButton, false);
}

void RemoveDataView::DrawPendingUI() {
    SetText(_status, "data_removal_pending_status");
    // With this button hidden, no second removal can be started from here while one is pending.
    SetShown(_removeDataButton, false);
    SetShown(_cancelRemoveDataButton, true);
}

}  // namespace VokCenterTool

/*
 * Connects the data-management page's buttons to its sub-views and keeps its texts in the current
 * language. Awake attaches the click handlers; a click then opens a sub-view or closes the panel.
 * Texts are written whenever the panel is enabled and again on each Open, which also reports the
 * visit as an event.
 */
#include "centre/privacy/DataManagementWrapper.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/elements/ButtonElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/localisation/Localisation.h"
#include "centre/privacy/RemoveDataConfirmationView.h"
#include "centre/privacy/RemoveDataView.h"
#include "centre/privacy/RequestDataView.h"
#include "platform/engine/core/GameObject.h"

namespace VokCenterTool {
namespace {

// Elements that were not assigned are skipped, so a panel with only some of its content still
// works.
void SetText(TextElement* element, const char* key) {
    if (element) element->SetText(Localisation::GetString(key));
}

}  // namespace

void DataManagementWrapper::Awake() {
    // The fields must be filled before Awake runs: a button assigned later gets no listener here.
    if (_requestDataButton) _requestDataButton->OnClick().AddListener([this] { OnRequestDataButtonClick(); });
    if (_removeDataButton) _removeDataButton->OnClick().AddListener([this] { OnRemoveDataButtonClick(); });
    if (_closeWrapperButton) _closeWrapperButton->OnClick().AddListener([this] { OnCloseWrapperButtonClick(); });
}

void DataManagementWrapper::ApplyTexts() {
    SetText(_title, "data_management_title");
    SetText(_description, "data_management_description");
    SetText(_requestDataButton, "request_data_title");
    SetText(_removeDataButton, "remove_data_title");
}

void DataManagementWrapper::Open(std::int64_t userId, Language language, const std::string& username) {
    // The base call comes first because the texts below are looked up in whatever language is
    // current after it.
    AbstractViewWrapper::Open(userId, language, username);
    // The panel showed before the centre switched the language (or, open already, did not show
    // again): its texts and those of the sub-views open over it follow now.
    ApplyTexts();
    // The confirmation view is reachable only through the removal view, so it is null when that
    // one is missing.
    AbstractDataManagementView* views[] = {_requestDataView, _removeDataView,
                                           _removeDataView ? _removeDataView->_removeDataConfirmationView : nullptr};
    // Closed sub-views are passed over; only those on screen are redrawn.
    for (AbstractDataManagementView* view : views)
        if (view && view->gameObject().activeSelf()) view->ApplyTexts();
    VokCenter::TriggerEvent(VokCenterEventArgs("privacy_controls_view", VokCenterEventType::Interaction));
}

void DataManagementWrapper::OnRequestDataButtonClick() {
    if (_requestDataView) _requestDataView->Open();
}

void DataManagementWrapper::OnRemoveDataButtonClick() {
    if (_removeDataView) _removeDataView->Open();
}

}  // namespace VokCenterTool

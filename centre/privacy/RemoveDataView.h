#pragma once
#include "centre/privacy/AbstractDataManagementView.h"

namespace VokCenterTool {

class ButtonElement;
class RemoveDataConfirmationView;
class TextElement;

// Has the user's data removed (after a confirmation) or cancels a pending removal.
class RemoveDataView : public AbstractDataManagementView {
public:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    TextElement* _title = nullptr;
    TextElement* _description = nullptr;
    TextElement* _status = nullptr;
    ButtonElement* _closeViewButton = nullptr;
    ButtonElement* _removeDataButton = nullptr;
    ButtonElement* _cancelRemoveDataButton = nullptr;
    RemoveDataConfirmationView* _removeDataConfirmationView = nullptr;
    // NOLINTEND(readability-identifier-naming)

    void OnCreated() override;
    void Open() override;
    void OnCloseViewButtonClick() { Close(); }
    void OnRemoveDataButtonClick();
    void OnCancelRemoveDataButtonClick();
    void OnRemovalConfirmed();
    void OnRemovalCancelled();
    void OnDataRequestStatusResponse(const PrivacyResponseModel& response) override;
    void DrawDefaultUI() override;
    void DrawPendingUI();
    void DrawReadyUI() {}

protected:
    void OnEnable() override;
};

}  // namespace VokCenterTool

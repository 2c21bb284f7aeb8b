#pragma once
#include "centre/privacy/AbstractDataManagementView.h"

namespace VokCenterTool {

class ButtonElement;
class RemoveDataConfirmationView;
class TextElement;

// Has the user's data removed (after a confirmation) or cancels a pending removal. A removal or
// cancellation that fails says so, with the button that sends it again.
class RemoveDataView : public AbstractDataManagementView {
public:
    enum class DrawnState { Default, Pending, RemovalFailed, CancelFailed };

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
    void ApplyTexts() override;
    DrawnState State() const { return state_; }

protected:
    void OnEnable() override;

private:
    // The reply to a removal (cancel false) or a cancellation (cancel true).
    void OnChangeResponse(const PrivacyResponseModel& response, bool cancel);
    void DrawFailedUI(bool cancel);
    void Redraw();

    DrawnState state_ = DrawnState::Default;
};

}  // namespace VokCenterTool

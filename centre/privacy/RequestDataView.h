#pragma once
#include <string>

#include "centre/privacy/AbstractDataManagementView.h"

namespace VokCenterTool {

class ButtonElement;
class InputTextElement;
class TextElement;

// Sends a copy of the user's data to an e-mail address: default, pending and ready states, and
// two of its own: sending (the request is on its way; nothing came back yet) and failed (the
// request did not get through; OK is offered again). Pending is drawn only once the server has
// taken the request.
class RequestDataView : public AbstractDataManagementView {
public:
    enum class DrawnState { Default, Sending, Pending, Ready, Failed };

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    TextElement* _title = nullptr;
    TextElement* _description = nullptr;
    TextElement* _status = nullptr;
    ButtonElement* _closeViewButton = nullptr;
    InputTextElement* _emailInput = nullptr;
    ButtonElement* _sendEmailButton = nullptr;
    // NOLINTEND(readability-identifier-naming)

    void OnCreated() override;
    void Open() override;
    void OnCloseViewButtonClick() { Close(); }
    void OnSendEmailButtonClick();
    void OnInputFieldChanged(const std::string& value);
    void OnDataRequestStatusResponse(const PrivacyResponseModel& response) override;
    void SetStatusText(const std::string& text);
    void DrawDefaultUI() override;
    void DrawPendingUI();
    void DrawReadyUI(const std::string& password);
    void DrawSendingUI();
    void DrawFailedUI();
    // The reply to the export request itself.
    void OnDataDumpResponse(const PrivacyResponseModel& response);
    void ApplyTexts() override;
    DrawnState State() const { return state_; }

protected:
    void OnEnable() override;

private:
    void Redraw();

    DrawnState state_ = DrawnState::Default;
    std::string password_;
};

}  // namespace VokCenterTool

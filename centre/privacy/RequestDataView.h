#pragma once
#include <string>

#include "centre/privacy/AbstractDataManagementView.h"

namespace VokCenterTool {

class ButtonElement;
class InputTextElement;
class TextElement;

// Sends a copy of the user's data to an e-mail address: default, pending and ready states.
class RequestDataView : public AbstractDataManagementView {
public:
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

protected:
    void OnEnable() override;
};

}  // namespace VokCenterTool

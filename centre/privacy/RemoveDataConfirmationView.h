#pragma once
#include <functional>

#include "centre/privacy/AbstractDataManagementView.h"

namespace VokCenterTool {

class ButtonElement;
class TextElement;

// The "are you sure" dialogue of a removal; reused, so each opening replaces its listeners.
class RemoveDataConfirmationView : public AbstractDataManagementView {
public:
    using Callback = std::function<void()>;

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    TextElement* _title = nullptr;
    TextElement* _description = nullptr;
    ButtonElement* _closeViewButton = nullptr;
    ButtonElement* _confirmButton = nullptr;
    ButtonElement* _cancelButton = nullptr;
    // NOLINTEND(readability-identifier-naming)

    void OnCreated() override {}
    void Open(Callback confirmCallback, Callback cancelCallback);
    void OnDataRequestStatusResponse(const PrivacyResponseModel&) override {}
    void ApplyTexts() override;

protected:
    void OnEnable() override { ApplyTexts(); }
    void DrawDefaultUI() override {}
};

}  // namespace VokCenterTool

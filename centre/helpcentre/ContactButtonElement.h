#pragma once
#include "centre/elements/ButtonElement.h"

namespace VokCenterTool {

// The button that opens a pre-filled support e-mail.
class ContactButtonElement : public ButtonElement {
public:
    void ApplyTheme() override;

protected:
    void OnEnable() override;
};

}  // namespace VokCenterTool

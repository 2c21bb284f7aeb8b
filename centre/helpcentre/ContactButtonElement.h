#pragma once
#include <string>

#include "centre/elements/ButtonElement.h"

namespace VokCenterTool {

// The button that opens a pre-filled support e-mail in the system's mail handler.
class ContactButtonElement : public ButtonElement {
public:
    void OnContactClick() { OpenEmail(); }
    void OpenEmail();
    // The mailto address OpenEmail opens (recipient, subject and body escaped).
    static std::string EmailAddress();

    // Its label in the current language.
    void ApplyTexts();

    void OnStarted() override;
    void ApplyTheme() override;

protected:
    void OnEnable() override { ApplyTexts(); }
};

}  // namespace VokCenterTool

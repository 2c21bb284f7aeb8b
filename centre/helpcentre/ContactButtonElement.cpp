#include "centre/helpcentre/ContactButtonElement.h"

#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterTheme.h"

namespace VokCenterTool {

void ContactButtonElement::OnEnable() {
    SetText(Localisation::GetString("send_email"));
}

void ContactButtonElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    ApplyButtonTheme(theme->ButtonFontSize(), theme->GenericButtonForegroundColor(),
                     theme->GenericButtonBackgroundColor(), false);
}

}  // namespace VokCenterTool

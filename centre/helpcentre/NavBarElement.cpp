/*
 * Drives the help centre's top bar. OnStarted wires the two buttons: done closes the help-centre
 * panel through VokCenter, back pops one view off the panel's navigation. The back button's
 * visibility is kept in its own enabled flag, which SetShown writes and BackButtonShown reads.
 */
#include "centre/helpcentre/NavBarElement.h"

#include "centre/core/VokCenter.h"
#include "centre/elements/GenericButton.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/localisation/Localisation.h"
#include "centre/navigation/NavigationController.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

namespace VokCenterTool {
namespace {

// A hidden back button must not take clicks either: disabling the element alone would leave
// its button pressable.
void SetShown(GenericButton* button, bool shown) {
    if (!button) return;
    button->SetEnabled(shown);
    // The button and its icon are switched along with the element, and each may be absent.
    if (button->_button) button->_button->interactable = shown;
    if (button->_buttonIcon) button->_buttonIcon->gameObject().SetActive(shown);
}

}  // namespace

void NavBarElement::ApplyTexts() {
    SetText(Localisation::GetString("vok_help_center"));
}

void NavBarElement::OnStarted() {
    // Clicks are looked up through VokCenter when they happen, so the listeners need no panel at
    // this point.
    if (_doneButton) _doneButton->OnClick().AddListener([this] { OnDoneClick(); });
    if (_backButton) _backButton->OnClick().AddListener([this] { OnBackClick(); });
}

void NavBarElement::HideBackButton() {
    SetShown(_backButton, false);
}

void NavBarElement::ShowBackButton() {
    SetShown(_backButton, true);
}

bool NavBarElement::BackButtonShown() const {
    // A bar without a back button reports it as not shown.
    return _backButton && _backButton->enabled();
}

void NavBarElement::OnDoneClick() {
    if (VokCenter* centre = VokCenter::Instance(); centre && centre->_helpCenter) centre->_helpCenter->Close();
}

void NavBarElement::OnBackClick() {
    if (HelpCenterWrapper* help = VokCenter::HelpCenter(); help && help->Navigation()) help->Navigation()->Pop();
}

void NavBarElement::ApplyTheme() {
    auto theme = Theme();
    // Without a theme the bar keeps its look and is not marked as themed.
    if (!theme) return;
    StyleText(_textField, theme->TitleFont(), theme->TitleFontSize(), theme->NavbarForegroundColor());
    StyleBackground(theme->NavbarBackgroundColor());
    for (GenericButton* button : {_backButton, _doneButton}) {
        if (!button) continue;
        StyleIcon(button->_buttonIcon, theme->NavbarForegroundColor());
        button->SetBackgroundColor(theme->NavbarBackgroundColor());
    }
    MarkThemed();
}

}  // namespace VokCenterTool

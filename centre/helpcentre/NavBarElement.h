#pragma once
#include "centre/elements/TitleElement.h"

namespace VokCenterTool {

class GenericButton;

// The help centre's top bar: its title, a back button (hidden at the root view) and a done
// button that closes the panel.
class NavBarElement : public TitleElement {
public:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    GenericButton* _backButton = nullptr;
    GenericButton* _doneButton = nullptr;
    // NOLINTEND(readability-identifier-naming)

    void HideBackButton();
    void ShowBackButton();
    void OnDoneClick();
    void OnBackClick();
    bool BackButtonShown() const;
    // The title in the current language.
    void ApplyTexts();

    void OnStarted() override;
    void ApplyTheme() override;

protected:
    void OnEnable() override { ApplyTexts(); }
};

}  // namespace VokCenterTool

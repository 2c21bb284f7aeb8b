/*
 * Shows, colours and hides a loading indicator. Each Show overload goes through
 * Show(PreloaderState), which cancels a pending hide, activates the object and lets State() set
 * text and colours. The error state also starts a routine that hides the object after a delay;
 * autoHide_ holds its handle, with 0 meaning that none is pending.
 */
#include "centre/elements/PreloaderElement.h"

#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {

void PreloaderElement::Show() {
    Show(PreloaderState::Loading);
}

void PreloaderElement::Show(PreloaderState state) {
    CancelAutoHide();
    // Theme an indicator that never started, so its first showing already has the theme's looks.
    if (!ThemeApplied()) Init();
    gameObject().SetActive(true);
    State(state);
}

void PreloaderElement::Show(const std::string& customLoadingText) {
    Show(PreloaderState::Loading);
    // Replaces the plain text State() has just set, so it must come after Show(). If the localised
    // word is "Loading", "News" gives "Loading: News".
    SetText(Localisation::GetString("loading") + ": " + customLoadingText);
}

void PreloaderElement::ShowError(const std::string& text) {
    Show(PreloaderState::Error);
    // The timer started by Show() keeps running, so this text also disappears after
    // kErrorHideSeconds.
    SetText(text);
}

void PreloaderElement::Hide() {
    CancelAutoHide();
    gameObject().SetActive(false);
}

void PreloaderElement::State(PreloaderState state) {
    _state = state;
    switch (state) {
        case PreloaderState::Error:
            SetText(Localisation::GetString("loading_error"));
            SetColours(true);
            TriggerAutoHide(kErrorHideSeconds);
            break;
        case PreloaderState::Loading:
            SetText(Localisation::GetString("loading"));
            SetColours(false);
            break;
        case PreloaderState::Hidden:
            SetText("");
            SetColours(false);
            break;
        default:
            break;  // an unknown state is only stored
    }
}

void PreloaderElement::TriggerAutoHide(double delay) {
    // autoHide_ holds a single handle, so the older routine is stopped before its handle is
    // overwritten.
    CancelAutoHide();
    autoHide_ = StartRoutine(AutoHide(delay));
}

Engine::Routine PreloaderElement::AutoHide(double delay) {
    co_await Engine::Seconds{delay};
    // Cleared before Hide(), whose CancelAutoHide() would otherwise call StopRoutine on the
    // routine still running here.
    autoHide_ = 0;
    Hide();
}

void PreloaderElement::CancelAutoHide() {
    if (autoHide_ != 0) StopRoutine(autoHide_);
    autoHide_ = 0;
}

void PreloaderElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    StyleText(_loadingTextField, theme->TitleFont(), theme->BodyFontSize(), theme->PreloaderLoadingForegroundColor());
    // The theme comes again at the first frame: an error shown before it keeps its colours.
    SetColours(_state == PreloaderState::Error);
    MarkThemed();
}

void PreloaderElement::SetText(const std::string& text) {
    if (_loadingTextField) _loadingTextField->SetText(text);
}

void PreloaderElement::SetColours(bool error) {
    auto theme = Theme();
    if (!theme) return;
    StyleBackground(error ? theme->PreloaderErrorBackgroundColor() : theme->PreloaderLoadingBackgroundColor());
    if (_loadingTextField)
        _loadingTextField->color =
            error ? theme->PreloaderErrorForegroundColor() : theme->PreloaderLoadingForegroundColor();
}

}  // namespace VokCenterTool

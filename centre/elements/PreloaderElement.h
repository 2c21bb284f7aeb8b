#pragma once
#include <cstdint>
#include <string>

#include "centre/elements/BaseElement.h"
#include "centre/elements/PreloaderState.h"
#include "platform/engine/routines/Routine.h"

namespace VokCenterTool {

// The loading indicator: "loading", "{loading}: {name}" or, in the error state, "loading_error"
// for five seconds before it hides itself. Any Show cancels a pending automatic hide.
class PreloaderElement : public BaseElement {
public:
    static constexpr double kErrorHideSeconds = 5;

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    PreloaderState _state = PreloaderState::Hidden;
    Engine::Text* _loadingTextField = nullptr;
    // NOLINTEND(readability-identifier-naming)

    void Show();
    void Show(PreloaderState state);
    void Show(const std::string& customLoadingText);
    // The error state showing text instead of "loading_error".
    void ShowError(const std::string& text);
    void Hide();
    void State(PreloaderState state);
    PreloaderState CurrentState() const { return _state; }
    void TriggerAutoHide(double delay);
    bool AutoHidePending() const { return autoHide_ != 0; }

    void ApplyTheme() override;

private:
    void CancelAutoHide();
    Engine::Routine AutoHide(double delay);
    void SetText(const std::string& text);
    void SetColours(bool error);

    std::uint64_t autoHide_ = 0;
};

}  // namespace VokCenterTool

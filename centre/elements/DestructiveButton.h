#pragma once
#include "centre/elements/GenericButton.h"

namespace VokCenterTool {

// A button whose action cannot be undone (confirming a removal): drawn in the theme's error
// colours, so it does not look like the button beside it that cancels.
class DestructiveButton : public GenericButton {
public:
    void ApplyTheme() override;
};

}  // namespace VokCenterTool

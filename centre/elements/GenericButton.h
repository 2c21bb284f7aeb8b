#pragma once
#include "centre/elements/ButtonElement.h"

namespace VokCenterTool {

// A plain button (the navigation bar's, the social links).
class GenericButton : public ButtonElement {
public:
    void ApplyTheme() override;
};

}  // namespace VokCenterTool

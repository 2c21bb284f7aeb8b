#pragma once
#include "centre/elements/ButtonElement.h"

namespace VokCenterTool {

// A button that opens a category or a section.
class CategoryButtonElement : public ButtonElement {
public:
    void ApplyTheme() override;
};

}  // namespace VokCenterTool

#pragma once
#include "centre/elements/TextElement.h"

namespace VokCenterTool {

// A heading line.
class TitleElement : public TextElement {
public:
    void ApplyTheme() override;
};

}  // namespace VokCenterTool

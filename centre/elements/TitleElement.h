#pragma once
#include "centre/elements/TextElement.h"

namespace VokCenterTool {

// A heading line. A title longer than its element holds ends in "…" (buttons and bars too).
class TitleElement : public TextElement {
public:
    void ApplyTheme() override;

protected:
    void Start() override;
};

}  // namespace VokCenterTool

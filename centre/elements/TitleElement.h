#pragma once
#include "centre/elements/TextElement.h"

namespace VokCenterTool {

// A heading line. A title longer than its element holds ends in "…" (buttons and bars too).
class TitleElement : public TextElement {
public:
    void ApplyTheme() override;
    // Also before start-up: a title set in the frame its element was made is drawn in that frame.
    void SetText(std::string_view text) override;

protected:
    void Start() override;

private:
    void EndWithEllipsis();
};

}  // namespace VokCenterTool

#pragma once
#include "centre/elements/BaseElement.h"

namespace VokCenterTool {

// Empty room between elements.
class SpaceElement : public BaseElement {
public:
    void ApplyTheme() override;
};

}  // namespace VokCenterTool

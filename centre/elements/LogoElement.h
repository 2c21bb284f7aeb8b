#pragma once
#include "centre/elements/BaseElement.h"

namespace VokCenterTool {

// The product's logo on its own band.
class LogoElement : public BaseElement {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    Engine::Image* _logoImage = nullptr;

    void ApplyTheme() override;
};

}  // namespace VokCenterTool

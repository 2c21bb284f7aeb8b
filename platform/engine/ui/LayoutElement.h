#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {

// Sizes a layout group uses for its child; a negative value means "not set".
class LayoutElement : public Component {
public:
    LayoutElement() : Component(LayoutRole::Element) {}

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace Engine

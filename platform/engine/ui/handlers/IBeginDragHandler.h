#pragma once
#include "platform/engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component told when a press turns into a drag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine

#pragma once
#include "platform/engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component told when a drag ends.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine

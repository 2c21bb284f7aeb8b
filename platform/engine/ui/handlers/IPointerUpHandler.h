#pragma once
#include "platform/engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants releases; sent to the object that took the press.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace Engine

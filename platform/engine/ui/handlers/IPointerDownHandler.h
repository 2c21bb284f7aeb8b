#pragma once
#include "platform/engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants presses; found on the element hit or its nearest
// ancestor that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace Engine

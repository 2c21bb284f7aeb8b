#pragma once
#include "platform/engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that follows a drag; found like a press handler at the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine

/*
 * Looks the RectTransform up at each call; no pointer is cached.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace Engine

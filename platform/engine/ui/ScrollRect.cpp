/*
 * Turns drags and wheel steps into one offset, written to the content's anchoredPosition.y. Each
 * change passes through SetOffset, which measures the limit afresh from both rectangles.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

float ScrollRect::MaxOffset() const {
    auto* own = GetComponent<RectTransform>();
    if (!own || !content) return 0;
    // Content 900 high in a 600 viewport can move 300; the floor of 0 also keeps clamp's bounds in
    // order.
    return std::max(0.0f, content->rect().height - own->rect().height);
}

void ScrollRect::SetOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    if (content) content->anchoredPosition.y = offset_;
}

void ScrollRect::ScrollBy(float delta) {
    SetOffset(offset_ + delta);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    auto* own = GetComponent<RectTransform>();
    Canvas* canvas = own ? own->rootCanvas() : nullptr;
    // Converts pixels to canvas units: at scale 2, a 10 pixel drag scrolls by 5.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    // Screen y grows upwards: dragging up reveals what lies further down.
    ScrollBy(data.delta.y / scale);
}

void ScrollRect::Update() {
    // A positive wheel delta lowers the offset, back towards the top.
    if (float steps = scene().input().scrollDelta(); steps != 0) ScrollBy(-steps * wheelStep);
    ClampOffset();  // the viewport may have changed size
}

}  // namespace Engine

#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/handlers/IDragHandler.h"

namespace Engine {

class RectTransform;

// A vertically scrolling area: its own rectangle is the viewport, content hangs from its top
// edge and moves up by the scroll offset. Dragging inside it (past the drag threshold, so a drag
// that began on a button does not click it) and the mouse wheel scroll it; the offset stays
// between 0 and the content's overhang. A RectMask on the same object keeps the content that is
// scrolled out of the viewport from showing or taking presses.
class ScrollRect : public Component, public IDragHandler {
public:
    RectTransform* content = nullptr;
    float wheelStep = 60;  // canvas units per wheel step

    float offset() const { return offset_; }
    // Moves the content by delta canvas units (positive: further down the content).
    void ScrollBy(float delta);
    void ScrollToTop() { SetOffset(0); }
    // How far the content reaches below the viewport (0 when it fits).
    float MaxOffset() const;
    // Pulls the offset back within the overhang; the layout pass calls it when it has sized the
    // content, so content that shrank is not drawn scrolled past its end.
    void ClampOffset() { SetOffset(offset_); }

    void OnDrag(const PointerEventData& data) override;

protected:
    void Update() override;

private:
    void SetOffset(float offset);
    float offset_ = 0;
};

}  // namespace Engine

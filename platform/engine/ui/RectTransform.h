#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Rect.h"

namespace Engine {

class Canvas;

// A screen element's placement inside its parent element: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), the pivot's offset from the anchors and the size
// beyond the anchors' span. Sibling order is the transform's child order; later siblings and
// deeper children draw on top. The transform's localPosition (x, y) adds to anchoredPosition and
// its localScale (x, y) scales the element and its children about the pivot; rotation is ignored.
class RectTransform : public Component {
public:
    RectTransform() : Component(LayoutRole::Element) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners and no extra size: the element fills its parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

    // The rectangle in the parent's (unscaled) space, given the parent's rectangle there.
    Rect LocalRect(const Rect& parentRect) const;
    // Size for a parent of the given size.
    Vector2 SizeIn(Vector2 parentSize) const {
        return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
    }

    // Its own rectangle around its pivot, in canvas units before any scale (x = -pivot.x * width).
    Rect rect() const;

    // The rectangle in the root canvas' units, given that canvas' size (the reference-scaled
    // screen); scales of the element and its ancestors applied.
    Rect ScreenRect(Vector2 canvasSize) const;
    // The rectangle in screen pixels, origin bottom-left, using the root canvas' size and scale.
    Rect ScreenRect() const;

    // The nearest ancestor element, or nullptr at the top of a canvas.
    RectTransform* parentRect() const;
    // The canvas at the top of this element's tree, or nullptr.
    Canvas* rootCanvas() const;

protected:
    void OnDestroy() override;
};

}  // namespace Engine

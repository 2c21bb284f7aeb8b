/*
 * Turns anchors, pivots, offsets and scales into rectangles. FrameOf climbs to the root canvas and
 * builds each element's rectangle and scale map on the way back down; the public rectangle methods
 * read their results from it. Nothing is cached, so a changed field shows in the next call.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"

namespace Engine {
namespace {

// Where an element's children are laid out: the element's own rectangle in its parent's space,
// and the map from that space to canvas units (offset + scale * point).
struct Frame {
    Rect rect;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
};

bool IsRootCanvasObject(const GameObject& obj) {
    Canvas* c = obj.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

Frame FrameOf(const RectTransform* rt, Vector2 canvasSize) {
    // The recursion ends here: a root canvas, or an element with no parent element, supplies the
    // whole canvas unscaled, whatever its own anchors say.
    if (!rt || IsRootCanvasObject(rt->gameObject())) return {Rect{0, 0, canvasSize.x, canvasSize.y}, {0, 0}, {1, 1}};
    Frame parent = FrameOf(rt->parentRect(), canvasSize);
    Rect r = rt->LocalRect(parent.rect);
    Vector2 pv{r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
    const Vector3& ls = rt->transform().localScale;
    Vector2 s{ls.x, ls.y};
    Frame f;
    f.rect = r;
    // Scaling about the pivot must leave the pivot in place, so the offset makes up for its shift.
    // With pivot x 100, scale 2 and an unscaled parent the offset is 100 - 200 = -100, which maps
    // 100 back to 100 and 50 to 0.
    f.offset = {parent.offset.x + parent.scale.x * (pv.x - s.x * pv.x),
                parent.offset.y + parent.scale.y * (pv.y - s.y * pv.y)};
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    return f;
}

}  // namespace

Rect RectTransform::LocalRect(const Rect& p) const {
    Vector2 size = SizeIn(p.size());
    const Vector3& lp = transform().localPosition;
    // The pivot is placed first and the corner derived from it. In a parent 200 wide, anchors 0 to
    // 1, pivot 0.5 and size delta -20 give width 180, pivot at 100 and left edge at 10.
    float px = p.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * p.width + anchoredPosition.x + lp.x;
    float py = p.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * p.height + anchoredPosition.y + lp.y;
    return {px - size.x * pivot.x, py - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect(Vector2 canvasSize) const {
    if (IsRootCanvasObject(gameObject())) return {0, 0, canvasSize.x, canvasSize.y};
    Frame f = FrameOf(this, canvasSize);
    // The element's own scale applies to itself as well as to its children.
    Vector2 a{f.offset.x + f.scale.x * f.rect.x, f.offset.y + f.scale.y * f.rect.y};
    Vector2 b{f.offset.x + f.scale.x * f.rect.xMax(), f.offset.y + f.scale.y * f.rect.yMax()};
    // A negative scale swaps the corners; MinMax puts them back in order so width and height stay
    // positive.
    return Rect::MinMax(a, b);
}

Rect RectTransform::rect() const {
    Canvas* canvas = rootCanvas();
    Vector2 canvasSize = canvas ? canvas->size() : scene().input().screenSize();
    Rect r = IsRootCanvasObject(gameObject()) ? Rect{0, 0, canvasSize.x, canvasSize.y} : FrameOf(this, canvasSize).rect;
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::ScreenRect() const {
    Canvas* canvas = rootCanvas();
    Vector2 pixels = canvas ? canvas->pixelSize() : scene().input().screenSize();
    float k = canvas ? canvas->scaleFactor() : 1.0f;
    // The anchors work in canvas units, so pixels are divided by the scale factor first and the
    // result multiplied back: 1920 pixels at factor 2 are laid out as 960 units.
    Rect r = ScreenRect(pixels / k);
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

RectTransform* RectTransform::parentRect() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        // Tested before the canvas, so a canvas object that has a RectTransform is returned as the
        // parent; objects with neither component are skipped.
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
        if (p->GetComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Keeps overwriting the result on the way up, so the outermost canvas wins over nested ones.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::OnDestroy() {
    EventSystem::ForgetObject(gameObject());
}

}  // namespace Engine

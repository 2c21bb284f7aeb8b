#include "platform/render/FontTextMeasurer.h"

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/render/TextCache.h"

namespace Render {

float FontTextMeasurer::Height(const Engine::Text& label, float width, Engine::Vector2 pixelsPerUnit) {
    if (!texts_.ready()) return estimate_.Height(label, width, pixelsPerUnit);
    const float unitX = pixelsPerUnit.x * windowScale_, unitY = pixelsPerUnit.y * windowScale_;
    if (unitY <= 0) return 0;
    const Engine::RectTransform* rt = label.rectTransform();
    const float height = rt ? rt->rect().height : 0;
    const TextCache::Style style = TextCache::StyleFor(label, width * unitX, height * unitY, unitY);
    // Narrower than a glyph (a layout that has not settled yet): every character would take a
    // line of its own, a huge surface for a long body, and nothing legible is drawn there anyway.
    if (style.wrapWidth < style.pixelSize) return estimate_.Height(label, width, pixelsPerUnit);
    bool laidOut = true;
    const int pixels = texts_.Height(label, style, frame_, &laidOut);
    // A long text is laid out over several frames: until its height is final, its element tree
    // is laid out again in the next one.
    if (!laidOut) label.scene().MarkLayoutDirty(label.gameObject());
    return static_cast<float>(pixels) / unitY;
}

}  // namespace Render

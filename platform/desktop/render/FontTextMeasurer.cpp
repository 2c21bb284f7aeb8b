#include "platform/desktop/render/FontTextMeasurer.h"

#include "platform/desktop/render/TextCache.h"
#include "platform/engine/ui/Text.h"

namespace Desktop {

float FontTextMeasurer::Height(const Engine::Text& label, float width, Engine::Vector2 pixelsPerUnit) {
    if (!texts_.ready()) return estimate_.Height(label, width, pixelsPerUnit);
    const float unitX = pixelsPerUnit.x * windowScale_, unitY = pixelsPerUnit.y * windowScale_;
    if (unitY <= 0) return 0;
    return static_cast<float>(texts_.Height(label, TextCache::StyleFor(label, width * unitX, unitY), frame_)) / unitY;
}

}  // namespace Desktop

#pragma once
#include <cstdint>

#include "platform/engine/ui/EstimatedTextMeasurer.h"
#include "platform/engine/ui/TextMeasurer.h"

namespace Render {

class TextCache;

// Label heights for the layout, wrapped by the same code and in the same style (font, pixel size,
// wrap width, through TextCache::StyleFor) as the texture the window draws the label with, so a
// wrapped body is laid out exactly as tall as its drawn lines. Without a usable font it falls back to the
// headless estimate. A long text's height is an estimate for its first frames (TextCache lays it out
// a stretch a frame): until it is final, the label's element tree is laid out again each frame.
class FontTextMeasurer : public Engine::TextMeasurer {
public:
    explicit FontTextMeasurer(TextCache& texts) : texts_(texts) {}

    // Window pixels per game pixel (the letterbox) and the frame the next layout belongs to.
    void SetView(float windowScale, std::uint64_t frame) {
        windowScale_ = windowScale > 0 ? windowScale : 1;
        frame_ = frame;
    }

    float Height(const Engine::Text& label, float width, Engine::Vector2 pixelsPerUnit) override;

private:
    TextCache& texts_;
    Engine::EstimatedTextMeasurer estimate_;
    float windowScale_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace Render

#pragma once
#include "platform/engine/math/Vector2.h"

namespace Engine {

class Text;

// How tall a label's text is once wrapped, for the layout. The window installs one that wraps
// with the font the label is drawn with; headless runs use an estimate (EstimatedTextMeasurer).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Height in canvas units of the label's text wrapped at `width` canvas units, drawn at
    // `pixelsPerUnit` screen pixels per canvas unit on each axis (the canvas' scale factor
    // times the elements' scales).
    virtual float Height(const Text& label, float width, Vector2 pixelsPerUnit) = 0;
};

}  // namespace Engine

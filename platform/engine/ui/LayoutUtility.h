#pragma once

namespace Engine {

class GameObject;

// Preferred sizes of screen elements, as layout groups and fitters ask for them.
class LayoutUtility {
public:
    // Height for the given width: a LayoutElement's preferred (or min) height when set; else a
    // vertical layout group's padding, spacing and its active children's preferred heights; else
    // what its first active label child needs to hold its wrapped text, measured by
    // Services::textMeasurer() at the label's own width and scale; else 0.
    static float GetPreferredHeight(const GameObject& object, float width);
    // Width: a LayoutElement's preferred width when set; else a horizontal group's sum; else 0.
    static float GetPreferredWidth(const GameObject& object);
    // Lines a label of this size takes at the given width; the estimate the headless layout
    // uses (an average glyph of half the font size), so that long bodies grow the page.
    static int EstimateLines(const char* text, int fontSize, float width);
};

}  // namespace Engine

/*
 * Works out how tall or wide an element wants to be by recursing through its children. An enabled
 * LayoutElement with a size of zero or more decides first, then an enabled LayoutGroup, and for
 * heights a label among the direct children. Widths are passed down and heights added up on the
 * way back, so a parent's width must be known before its height is asked for. Line estimation
 * stands apart and needs only the text, font size and width.
 */
#include "platform/engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextMeasurer.h"

namespace Engine {
namespace {

bool TakesPart(const GameObject& child) {
    if (!child.activeSelf() || !child.GetComponent<RectTransform>()) return false;
    auto* le = child.GetComponent<LayoutElement>();
    return !(le && le->enabled() && le->ignoreLayout);
}

// Screen pixels per canvas unit where a label is drawn: its canvas' scale factor times the
// scales of the label and of the elements above it.
Vector2 PixelsPerUnit(const Text& label) {
    // The walk stops below the root canvas' object because the scale factor already stands for it;
    // without a canvas it goes to the top of the tree. Absolute values keep a mirrored element
    // (scale -1) from giving a negative pixel density.
    auto* rt = label.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    const float k = canvas ? canvas->scaleFactor() : 1.0f;
    Vector2 ppu{k, k};
    for (const GameObject* o = &label.gameObject(); o && (!canvas || o != &canvas->gameObject()); o = o->parent())
        if (o->GetComponent<RectTransform>()) {
            ppu.x *= std::fabs(o->transform().localScale.x);
            ppu.y *= std::fabs(o->transform().localScale.y);
        }
    return ppu;
}

// The height an element needs for its label child to hold the label's wrapped text: the label
// spans a share of the element (its anchors) plus or minus its size delta, on both axes.
float LabelHolderHeight(const Text& label, float width) {
    // Solves the label's own size formula backwards. A label stretched over the full height with a
    // size delta of -20 and 60 units of text needs (60 + 20) / 1 = 80; one spanning half the
    // height with no delta needs 60 / 0.5 = 120. A label without a RectTransform has spanY 0 and
    // returns before rt is dereferenced.
    if (label.text().empty()) return 0;
    auto* rt = label.GetComponent<RectTransform>();
    const float spanX = rt ? rt->anchorMax.x - rt->anchorMin.x : 1;
    const float spanY = rt ? rt->anchorMax.y - rt->anchorMin.y : 0;
    const float labelWidth = rt ? std::max(1.0f, spanX * width + rt->sizeDelta.x) : width;
    const float textHeight = Services::textMeasurer().Height(label, labelWidth, PixelsPerUnit(label));
    // A label of fixed height does not grow with its element: leave it a small margin.
    if (spanY <= 0) return textHeight + 8;
    return std::max(0.0f, (textHeight - rt->sizeDelta.y) / spanY);
}

}  // namespace

int LayoutUtility::EstimateLines(const char* text, int fontSize, float width) {
    // Both floors matter: a font size of 0 would otherwise divide by zero, and a width below one
    // glyph would leave no room for a character. Size 20 at width 100 gives 10 characters a line,
    // so 25 characters take 3 lines.
    const float glyph = std::max(1.0f, static_cast<float>(fontSize) * 0.5f);
    const int perLine = std::max(1, static_cast<int>(width / glyph));
    int lines = 0, column = 0;
    // True while the current line holds a character not yet counted as a line, so a trailing
    // newline adds nothing: "ab\n" is 1 line and empty text is 0.
    bool any = false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '\n') {
            ++lines;
            column = 0;
            any = false;
            continue;
        }
        if ((*p & 0xC0) == 0x80 || *p == '\r') continue;  // continuation bytes and CR take no room
        if (!any) any = true;
        if (++column > perLine) {
            ++lines;
            column = 1;
        }
    }
    return lines + (any ? 1 : 0);
}

float LayoutUtility::GetPreferredHeight(const GameObject& object, float width) {
    if (auto* le = object.GetComponent<LayoutElement>(); le && le->enabled()) {
        // Negative values mean unset: only when both are negative does the search go on, while an
        // explicit 0 is returned as the answer.
        float h = std::max(le->preferredHeight, le->minHeight);
        if (h >= 0) return h;
    }
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        if (group->kind != LayoutGroup::Kind::Vertical) return 0;
        // Children are measured at the width inside the padding, since wrapped labels grow taller
        // as they get narrower.
        const float inner = width - group->padding.left - group->padding.right;
        float total = group->padding.top + group->padding.bottom;
        int count = 0;
        for (const Transform* t : object.transform().children()) {
            if (!TakesPart(t->gameObject())) continue;
            total += GetPreferredHeight(t->gameObject(), inner);
            ++count;
        }
        // Spacing lies between children only: three children at spacing 10 add 20.
        if (count > 1) total += group->spacing * static_cast<float>(count - 1);
        return total;
    }
    for (const Transform* t : object.transform().children())
        if (auto* text = t->gameObject().GetComponent<Text>(); text && t->gameObject().activeSelf())
            return LabelHolderHeight(*text, width);
    return 0;
}

float LayoutUtility::GetPreferredWidth(const GameObject& object) {
    if (auto* le = object.GetComponent<LayoutElement>(); le && le->enabled()) {
        float w = std::max(le->preferredWidth, le->minWidth);
        if (w >= 0) return w;
    }
    if (auto* group = object.GetComponent<LayoutGroup>();
        group && group->enabled() && group->kind == LayoutGroup::Kind::Horizontal) {
        float total = group->padding.left + group->padding.right;
        int count = 0;
        for (const Transform* t : object.transform().children()) {
            if (!TakesPart(t->gameObject())) continue;
            total += GetPreferredWidth(t->gameObject());
            ++count;
        }
        if (count > 1) total += group->spacing * static_cast<float>(count - 1);
        return total;
    }
    return 0;
}

}  // namespace Engine

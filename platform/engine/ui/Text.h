#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/TextAnchor.h"

namespace Engine {

// A text label (UTF-8). The drawing side re-lays out only when revision() changes; a new text
// lays the label's element tree out again.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    Text() : Graphic(LayoutRole::Element) {}

    const std::string& text() const { return text_; }
    // Reuses the string's storage, so a label updated every frame stops allocating once warm.
    void SetText(std::string_view value) {
        if (value == text_) return;
        text_.assign(value.data(), value.size());
        ++revision_;
        SetLayoutDirty();
    }
    std::uint32_t revision() const { return revision_; }

    // What shows of a text its element cannot hold: every label is cut at its element's edges;
    // with Ellipsis the last line that fits ends in "…" instead (titles).
    enum class Overflow { Clip, Ellipsis };

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    std::string font;  // empty: the default font (a CJK-capable one on the desktop)
    bool supportRichText = true;
    float lineSpacing = 1;
    Overflow overflow = Overflow::Clip;

private:
    std::string text_;
    std::uint32_t revision_ = 0;
};

}  // namespace Engine

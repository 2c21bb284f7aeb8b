#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/FontFace.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderDevice.h"

namespace Render {

// A face at a pixel size (its em), regular or bold: what the text layout measures and draws
// with. Advances are kept in 1/64 pixels, worked out from the face's whole units by integer
// arithmetic, so a text measures and breaks the same on every platform; glyphs are drawn at a
// quarter-pixel of where they fall. Bold thickens the strokes (rightwards and up, so a line
// keeps its box) and keeps the advances.
// Text is UTF-8; a byte that starts no valid character stands for U+FFFD, control characters
// take no room, and a character the face lacks draws its missing-glyph box.
class Font {
public:
    Font(std::shared_ptr<const FontFace> face, int pixelSize, bool bold);

    int pixelSize() const { return pixelSize_; }
    bool bold() const { return bold_; }
    int ascent() const { return ascent_; }    // pixels above the baseline
    int descent() const { return descent_; }  // below it, <= 0
    // One line's height (ascent to descent) and the distance between lines.
    int height() const { return height_; }
    int lineSkip() const { return lineSkip_; }
    bool Has(char32_t codepoint) const { return face_->Has(codepoint); }

    // The pixels a line of text takes across, as Draw draws it.
    int Width(std::string_view text) const;
    // The bytes of the whole characters at the start of `text` that fit in `maxWidth` pixels.
    std::size_t Fit(std::string_view text, int maxWidth) const;
    // Draws a line with its top left at (x, y) in `colour` (coverage times its alpha), clipped
    // to the picture; where glyphs meet, the more covering one is kept.
    void Draw(std::string_view text, RenderColor colour, Pixels& into, int x, int y) const;

private:
    // Goes through the characters of `text` with the pen in 1/64 pixels, calling
    // `visit(glyph, penBefore, penAfter, endOfCharacter)` (kerning is in both); a false return stops.
    template <typename Visit>
    void Walk(std::string_view text, Visit&& visit) const;
    std::int64_t ToSixtyFourths(int units) const;
    int Extent(std::int64_t pen) const;  // the pixels a pen position takes, with bold's growth
    struct Coverage {
        int x0 = 0, y0 = 0, width = 0, height = 0;  // from the pen on the baseline
        std::vector<std::uint8_t> alpha;
    };
    const Coverage& Glyph(int glyph, int quarter) const;
    static Coverage Thicken(const Coverage& in, int dx, int dy, float strength);

    std::shared_ptr<const FontFace> face_;
    int pixelSize_;
    bool bold_;
    float scale_;  // pixels per face unit, for drawing only
    int ascent_, descent_, height_, lineSkip_;
    float boldStrength_ = 0;  // pixels bold strokes grow by
    int boldPixels_ = 0;      // that, whole, added to a line's width
    mutable std::unordered_map<std::uint32_t, Coverage> glyphs_;
    mutable std::size_t glyphBytes_ = 0;
};

}  // namespace Render

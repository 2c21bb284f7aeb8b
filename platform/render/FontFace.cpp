/*
 * Loads one face of a font file and answers glyph and metric queries through stb_truetype. Open
 * reads the bytes and passes them to FromBytes, which returns a face only after its header and
 * metrics pass the checks, and null otherwise. The face owns the bytes for its whole life because
 * the stb_truetype state points into them.
 */
#include "platform/render/FontFace.h"

#include <climits>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace Render {

std::shared_ptr<const FontFace> FontFace::Open(const std::string& path, int index) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    return FromBytes(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                     index);
}

std::shared_ptr<const FontFace> FontFace::FromBytes(std::vector<unsigned char> bytes, int index) {
    // stb_truetype reads offsets as 32-bit numbers; a header shorter than a table directory is
    // no font at all.
    if (bytes.size() < 12 || bytes.size() > static_cast<std::size_t>(INT_MAX) || index < 0) return nullptr;
    if (index >= stbtt_GetNumberOfFonts(bytes.data())) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), index);
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes.size()) return nullptr;
    std::shared_ptr<FontFace> face(new FontFace());
    // The bytes move to their final place before stbtt_InitFont, which keeps the pointer it is
    // given.
    face->bytes_ = std::move(bytes);
    face->info_ = std::make_unique<stbtt_fontinfo>();
    if (!stbtt_InitFont(face->info_.get(), face->bytes_.data(), offset)) return nullptr;
    const stbtt_fontinfo& info = *face->info_;
    if (info.head <= 0 || static_cast<std::size_t>(info.head) + 20 > face->bytes_.size()) return nullptr;
    // The value is stored big-endian: bytes 0x08 0x00 give 2048.
    face->unitsPerEm_ = info.data[info.head + 18] << 8 | info.data[info.head + 19];
    stbtt_GetFontVMetrics(face->info_.get(), &face->ascent_, &face->descent_, &face->lineGap_);
    // Font divides by unitsPerEm and its rounding needs a positive divisor, so a zero here must
    // not get through.
    if (face->unitsPerEm_ <= 0 || face->ascent_ <= 0 || face->descent_ > 0 || face->lineGap_ < 0) return nullptr;
    return face;
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
FontFace::~FontFace() = default;

int FontFace::Glyph(char32_t codepoint) const {
    return codepoint > 0x10FFFF ? 0 : stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

int FontFace::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    return advance;
}

int FontFace::Kerning(int left, int right) const {
    return stbtt_GetGlyphKernAdvance(info_.get(), left, right);
}

}  // namespace Render

#pragma once
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace Render {

// One face of a font file (TrueType, or a face of a TrueType collection), read into memory once
// and shared by the Font of every size drawn with it. Metrics are in the face's own units, whole
// numbers, so that text measured from them comes out the same on every platform.
// The file is trusted (the system's or the page's own font): the reader checks its tables' places
// but is no guard against a crafted file.
class FontFace {
public:
    // Null when the file cannot be read or holds no face `index`.
    static std::shared_ptr<const FontFace> Open(const std::string& path, int index = 0);
    static std::shared_ptr<const FontFace> FromBytes(std::vector<unsigned char> bytes, int index = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int unitsPerEm() const { return unitsPerEm_; }
    int ascent() const { return ascent_; }    // above the baseline, > 0
    int descent() const { return descent_; }  // below it, <= 0
    int lineGap() const { return lineGap_; }
    // The glyph of a code point; 0 (the face's "missing" glyph) when it has none.
    int Glyph(char32_t codepoint) const;
    bool Has(char32_t codepoint) const { return Glyph(codepoint) != 0; }
    int Advance(int glyph) const;
    int Kerning(int left, int right) const;
    const stbtt_fontinfo& info() const { return *info_; }

private:
    FontFace() = default;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int unitsPerEm_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace Render

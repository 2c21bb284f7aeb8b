/*
 * Measures lines of UTF-8 text and draws them into a picture, with glyph shapes rasterised by
 * stb_truetype. Width, Fit and Draw all go through Walk, which decodes with NextCharacter and
 * moves a pen in 1/64 pixels, so measured and drawn positions agree. Draw rounds that pen to a
 * quarter pixel and asks Glyph for a coverage picture, made on first request and cached. The const
 * methods fill that cache without a lock, so calls on one Font must not overlap between threads.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <stb_truetype.h>

namespace Render {
namespace {

// The code point starting at `at` and the byte after it; U+FFFD and one byte for a byte that
// starts no valid character (overlong, surrogate, out of range or cut short).
std::pair<char32_t, std::size_t> NextCharacter(std::string_view s, std::size_t at) {
    constexpr char32_t kReplacement = 0xFFFD;
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return {lead, at + 1};
    // 0x80..0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
    // these leads get length 0 and are replaced.
    const int length = lead >= 0xC2 && lead < 0xE0   ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > s.size()) return {kReplacement, at + 1};
    // The shifted mask leaves the lead's payload bits. For E2 82 AC: 0xE2 & 0x0F is 2, then 0x82,
    // then 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
        // Only the lead is skipped, so a valid character starting at the offending byte is still
        // read.
        if ((c & 0xC0) != 0x80) return {kReplacement, at + 1};
        cp = cp << 6 | (c & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return {kReplacement, at + 1};
    return {cp, at + static_cast<std::size_t>(length)};
}

// Ceiling of n / d for d > 0, either sign of n.
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) {
    // Integer division truncates towards zero, which already is the ceiling for a negative n: 7/2
    // gives 4, -7/2 gives -3.
    return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

constexpr std::size_t kMostGlyphBytes = 8 << 20;

}  // namespace

// Each pixel's coverage spread along (dx, dy) over `strength` pixels (the last one in part); the
// picture grows to hold it.
Font::Coverage Font::Thicken(const Coverage& in, int dx, int dy, float strength) {
    const int reach = static_cast<int>(std::ceil(strength));
    // Growth to the left or upwards moves the picture's origin by a negative shift; subtracting it
    // again below keeps target indices from going negative.
    const int shiftX = std::min(0, reach * dx), shiftY = std::min(0, reach * dy);
    Coverage out;
    out.x0 = in.x0 + shiftX;
    out.y0 = in.y0 + shiftY;
    out.width = in.width + reach * std::abs(dx);
    out.height = in.height + reach * std::abs(dy);
    out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    for (int k = 0; k <= reach; ++k) {
        // Strength 1.5 gives a reach of 2 and weights 1, 1 and 0.5 for k = 0, 1 and 2.
        const float weight = std::clamp(strength - static_cast<float>(k) + 1, 0.0f, 1.0f);
        for (int y = 0; y < in.height; ++y)
            for (int x = 0; x < in.width; ++x) {
                const auto a = static_cast<std::uint8_t>(
                    static_cast<float>(in.alpha[static_cast<std::size_t>(y * in.width + x)]) * weight + 0.5f);
                const int tx = x + k * dx - shiftX, ty = y + k * dy - shiftY;
                std::uint8_t& to = out.alpha[static_cast<std::size_t>(ty * out.width + tx)];
                // The maximum, not the sum, so overlapping copies cannot overflow a byte or darken
                // soft edges beyond their source.
                to = std::max(to, a);
            }
    }
    return out;
}

Font::Font(std::shared_ptr<const FontFace> face, int pixelSize, bool bold)
    : face_(std::move(face)), pixelSize_(pixelSize), bold_(bold) {
    const std::int64_t em = face_->unitsPerEm();
    scale_ = static_cast<float>(pixelSize_) / static_cast<float>(em);
    // Each metric is rounded up by itself, so height_ need not equal ascent_ - descent_. With an
    // em of 2048, ascent 1900 and descent -500 at 16 pixels, they come to 15, -3 and 19.
    ascent_ = static_cast<int>(CeilDiv(std::int64_t{face_->ascent()} * pixelSize_, em));
    descent_ = static_cast<int>(CeilDiv(std::int64_t{face_->descent()} * pixelSize_, em));
    height_ = static_cast<int>(CeilDiv(std::int64_t{face_->ascent() - face_->descent()} * pixelSize_, em));
    lineSkip_ =
        static_cast<int>(CeilDiv(std::int64_t{face_->ascent() - face_->descent() + face_->lineGap()} * pixelSize_, em));
    if (bold_) {
        boldStrength_ = static_cast<float>(pixelSize_) / 18.0f;
        boldPixels_ = static_cast<int>(std::ceil(boldStrength_));
    }
}

std::int64_t Font::ToSixtyFourths(int units) const {
    // Rounded to the nearest 1/64 pixel, halves away from zero.
    const std::int64_t n = std::int64_t{units} * pixelSize_ * 64, em = face_->unitsPerEm();
    // Adding half the divisor before dividing rounds to nearest. 1139 units of a 2048 em at 16
    // pixels are 569.5, which becomes 570; -1139 becomes -570.
    return n >= 0 ? (2 * n + em) / (2 * em) : -((-2 * n + em) / (2 * em));
}

int Font::Extent(std::int64_t pen) const {
    // A pen of 570 takes 9 pixels (8.9 rounded up) plus the bold growth, which is added once per
    // line because bold leaves the advances alone.
    return pen <= 0 ? 0 : static_cast<int>(CeilDiv(pen, 64)) + boldPixels_;
}

template <typename Visit>
void Font::Walk(std::string_view text, Visit&& visit) const {
    std::int64_t pen = 0;
    int previous = -1;
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, next] = NextCharacter(text, at);
        at = next;
        // Control characters reach the visitor as glyph -1 with the pen unmoved, so Fit can count
        // their bytes. Resetting `previous` prevents kerning across them.
        if (cp < 0x20 || cp == 0x7F) {
            previous = -1;
            if (!visit(-1, pen, pen, at)) return;
            continue;
        }
        const int glyph = face_->Glyph(cp);
        // Kerning moves the pen before the glyph is placed, so it shifts this glyph and not the
        // one before.
        if (previous >= 0) pen += ToSixtyFourths(face_->Kerning(previous, glyph));
        const std::int64_t after = pen + ToSixtyFourths(face_->Advance(glyph));
        if (!visit(glyph, pen, after, at)) return;
        pen = after;
        previous = glyph;
    }
}

int Font::Width(std::string_view text) const {
    std::int64_t end = 0;
    Walk(text, [&](int, std::int64_t, std::int64_t after, std::size_t) {
        end = after;
        return true;
    });
    return Extent(end);
}

std::size_t Font::Fit(std::string_view text, int maxWidth) const {
    std::size_t fits = 0;
    Walk(text, [&](int, std::int64_t, std::int64_t after, std::size_t end) {
        // Refusing the character ends the walk with `fits` at the end of the last accepted one; it
        // stays 0 when even the first is too wide.
        if (Extent(after) > maxWidth) return false;
        fits = end;
        return true;
    });
    return fits;
}

const Font::Coverage& Font::Glyph(int glyph, int quarter) const {
    // The low two bits hold the quarter (0..3), so each glyph can have up to four cached pictures.
    const std::uint32_t key = static_cast<std::uint32_t>(glyph) << 2 | static_cast<std::uint32_t>(quarter);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Checked before adding, so the total can pass the limit by one glyph. Clearing invalidates
    // references returned earlier: use a result before the next call.
    if (glyphBytes_ > kMostGlyphBytes) {
        glyphs_.clear();
        glyphBytes_ = 0;
    }
    Coverage c;
    const stbtt_fontinfo& info = face_->info();
    const float shift = static_cast<float>(quarter) * 0.25f;
    int x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale_, scale_, shift, 0, &c.x0, &c.y0, &x1, &y1);
    // A glyph without an outline, such as a space, gives an empty box; it is cached too but never
    // rasterised.
    const int w = std::max(0, x1 - c.x0), h = std::max(0, y1 - c.y0);
    std::vector<std::uint8_t> drawn(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (w > 0 && h > 0) stbtt_MakeGlyphBitmapSubpixel(&info, drawn.data(), w, h, w, scale_, scale_, shift, 0, glyph);
    c.width = w;
    c.height = h;
    c.alpha = std::move(drawn);
    if (boldPixels_ > 0 && w > 0 && h > 0) {
        // Strokes grow by the bold strength to the right (the left edge stays where the glyph
        // starts), and by a quarter of it upwards: descenders stay inside the line, and more
        // blurs small text.
        c = Thicken(c, 1, 0, boldStrength_);
        c = Thicken(c, 0, -1, boldStrength_ / 4);
    }
    glyphBytes_ += c.alpha.size() + sizeof(Coverage);
    return glyphs_.emplace(key, std::move(c)).first->second;
}

void Font::Draw(std::string_view text, RenderColor colour, Pixels& into, int x, int y) const {
    Walk(text, [&](int glyph, std::int64_t pen, std::int64_t, std::size_t) {
        if (glyph < 0) return true;
        // A quarter pixel is 16/64, and adding 8 rounds to the nearest. A pen of 561 gives 35
        // quarters: pixel 8, quarter 3.
        const std::int64_t quarters = (pen + 8) >> 4;
        const Coverage& c = Glyph(glyph, static_cast<int>(quarters & 3));
        const std::int64_t left = x + (quarters >> 2) + c.x0, top = std::int64_t{y} + ascent_ + c.y0;
        for (int gy = 0; gy < c.height; ++gy) {
            const std::int64_t ty = top + gy;
            if (ty < 0 || ty >= into.height) continue;
            for (int gx = 0; gx < c.width; ++gx) {
                const std::int64_t tx = left + gx;
                if (tx < 0 || tx >= into.width) continue;
                const int coverage = c.alpha[static_cast<std::size_t>(gy * c.width + gx)];
                const auto alpha = static_cast<std::uint8_t>((coverage * colour.a + 127) / 255);
                std::uint8_t* p = into.at(static_cast<int>(tx), static_cast<int>(ty));
                // Colour is replaced rather than blended, so overlapping glyphs of a translucent
                // text do not build up a darker seam.
                if (alpha <= p[3]) continue;
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
                p[3] = alpha;
            }
        }
        return true;
    });
}

}  // namespace Render

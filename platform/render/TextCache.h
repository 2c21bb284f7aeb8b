#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/FontFace.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RichTextLayout.h"

namespace Engine {
class Text;
}

namespace Render {

// Text labels as white textures (tinted when drawn; spans in colour tags on a second texture in
// their own colours, see RichTextLayout), remade only when a label's text, size,
// style or wrap width changes. Entries of labels no longer drawn are dropped after a while.
class TextCache {
public:
    // Without a device it only measures (Height); Get then makes no textures. The font is the
    // first face of the file.
    TextCache(RenderDevice* device, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ready() const { return face_ != nullptr; }

    // A label's picture: one texture (and one of the spans in colour tags), or for text taller
    // than kBandRows (or laid out over several frames) bands of whole lines, each `bandHeight`
    // rows (the last one what is left), made by Band() only when drawn, so a very long body costs
    // the memory of what is in view. Until its layout is done, `height` is an estimate and the
    // bands not laid out yet are not made.
    struct Rendered {
        RenderTexture* texture = nullptr;   // the whole label; null when banded
        RenderTexture* coloured = nullptr;  // spans in colour tags, drawn over it (null without tags)
        int width = 0, height = 0;          // of the whole text
        int bands = 0, bandHeight = 0;      // 0 when not banded
    };
    struct BandTextures {
        RenderTexture* plain = nullptr;
        RenderTexture* coloured = nullptr;
    };
    // Rows of a band at the most (lower when the renderer's textures are smaller).
    static constexpr int kBandRows = 2048;
    // How a label is rasterised: the window derives it from where the label is drawn, the layout
    // from where it will be, through StyleFor, so both get the same texture.
    struct Style {
        int pixelSize = 0, wrapWidth = 1;
        bool bold = false;
        int align = 0;
        int fitHeight = 0;  // an Ellipsis label's height in pixels: its lines stop there; 0 for others
        bool operator==(const Style&) const = default;
    };
    // The style of a label drawn in `widthPixels` x `heightPixels` window pixels at
    // `pixelsPerUnit` window pixels per canvas unit (vertically).
    static Style StyleFor(const Engine::Text& text, float widthPixels, float heightPixels, float pixelsPerUnit);
    Rendered Get(const Engine::Text& text, int pixelSize, int wrapWidth, bool bold, int align, std::uint64_t frame) {
        return Get(text, Style{pixelSize, wrapWidth, bold, align}, frame);
    }
    // The texture of a label at a pixel size, wrapped at wrapWidth pixels (0: no wrapping).
    // Lines are broken only when the text is wider than wrapWidth or holds line breaks; `align`
    // places broken lines (0 left, 1 centre, 2 right).
    Rendered Get(const Engine::Text& text, const Style& style, std::uint64_t frame);
    // The height in pixels of the label's texture in this style, as Get would make it (the same
    // wrapping), without making the texture unless the label is drawn so already. `laidOut`, when
    // given, says whether it is final (a long text's is an estimate for its first frames).
    int Height(const Engine::Text& text, const Style& style, std::uint64_t frame, bool* laidOut = nullptr);
    // Band `index` of a banded label as last returned by Get, made now if it is not yet; nulls
    // when it cannot be made.
    BandTextures Band(const Engine::Text& text, int index, std::uint64_t frame);
    // Drops entries, and bands, not used for `frames` frames.
    void Sweep(std::uint64_t frame, std::uint64_t frames = 120);
    // Bands held now, over every label.
    std::size_t bandsHeld() const;

    // The shown text of a rich-text label: the tags RichTextLayout knows removed.
    static std::string StripTags(std::string_view text);
    // Labels drawn into textures so far (each change of a label's text or size makes one).
    std::uint64_t renders() const { return renders_; }
    // The tallest texture the renderer takes (its limit unless set; 0: no limit).
    int maxTextureHeight() const { return maxTextureHeight_; }
    void SetMaxTextureHeight(int rows) { maxTextureHeight_ = rows; }
    // Label layouts begun so far (each change of a label's text or style; measuring and drawing
    // in the same style share one).
    std::uint64_t measured() const { return measured_; }

private:
    // One font per pixel size and weight, each keeping the glyphs it drew.
    const Render::Font* FontFor(int pixelSize, bool bold);

    // A label's text in one style, laid out a stretch at a time: parsed at once, then broken into
    // lines over as many frames as the budget needs. Measuring and drawing share it.
    struct Layout {
        std::string text;
        Style style;
        bool started = false, done = false;
        bool oneLine = false;  // drawn in one go
        RichTextLayout::Parsed parsed;
        std::vector<RichTextLayout::Line> lines;
        RichTextLayout::Breaker breaker;
        int height = 0;  // in pixels; until done, an estimate from the lines so far
        bool Holds(const std::string& t, const Style& s) const { return started && style == s && text == t; }
    };
    void Begin(Layout& layout, const Engine::Text& text, const Style& style);
    // Breaks on within this frame's budget; true once every line is known.
    bool Advance(Layout& layout, std::uint64_t frame);
    // Bytes of text broken into lines, and drawn into bands, per frame over all labels, so that
    // no long text holds up a frame; a label gets on by kLeastBytes a frame whatever others took.
    static constexpr std::size_t kBreakBytesPerFrame = 32 << 10, kDrawBytesPerFrame = 16 << 10;
    static constexpr std::size_t kLeastBytes = 2 << 10;
    void Budget(std::uint64_t frame);
    int BandRows() const;
    RichTextLayout::Fonts Prepare(const Style& style);
    // A text without line breaks no wider than the wrap width is drawn in one go (`height` its
    // height then); the others go through RichTextLayout.
    static bool FitsOnOneLine(const Render::Font& font, const std::string& shown, int wrapWidth, int& height);
    RenderTexture* MakeTexture(const Pixels& pixels);

    struct MadeBand {
        BandTextures textures;
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        Layout layout;
        bool made = false;    // the texture, or every band's layout, is done
        bool banded = false;  // taller than a band, or laid out over more than one frame
        Rendered rendered;
        std::uint64_t lastUsed = 0;
        std::size_t linesPerBand = 0;
        std::map<int, MadeBand> bands;  // the bands made so far
        void Release(RenderDevice* device);
    };
    // Makes the entry's texture, or sets up its bands, from its layout so far.
    void Render(Entry& e, bool done);
    struct Measure {
        Layout layout;
        std::uint64_t lastUsed = 0;
    };
    RenderDevice* device_;
    std::string fontPath_;
    std::shared_ptr<const FontFace> face_;
    std::map<std::pair<int, bool>, std::unique_ptr<Render::Font>> fonts_;
    std::unordered_map<const Engine::Text*, Entry> entries_;
    std::unordered_map<const Engine::Text*, Measure> measures_;
    std::uint64_t renders_ = 0, measured_ = 0;
    int maxTextureHeight_ = 0;
    std::uint64_t budgetFrame_ = 0;
    std::size_t breakLeft_ = 0, drawLeft_ = 0;
};

}  // namespace Render

#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/desktop/render/RenderDevice.h"
#include "platform/desktop/render/RichTextLayout.h"

namespace Engine {
class Text;
}

namespace Desktop {

// Text labels as white textures (tinted when drawn; spans in colour tags on a second texture in
// their own colours, see RichTextLayout), remade only when a label's text, size,
// style or wrap width changes. Entries of labels no longer drawn are dropped after a while.
class TextCache {
public:
    // Without a device it only measures (Height); Get then makes no textures.
    TextCache(RenderDevice* device, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ready() const { return !fontPath_.empty() && fontOk_; }

    // A label's picture: one texture (and one of the spans in colour tags), or for text taller
    // than kBandRows bands of whole lines, each `bandHeight` rows (the last one what is left),
    // made by Band() only when drawn, so a very long body costs the memory of what is in view.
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
        bool operator==(const Style&) const = default;
    };
    // The style of a label drawn `widthPixels` window pixels wide at `pixelsPerUnit` window
    // pixels per canvas unit (vertically).
    static Style StyleFor(const Engine::Text& text, float widthPixels, float pixelsPerUnit);
    Rendered Get(const Engine::Text& text, const Style& style, std::uint64_t frame) {
        return Get(text, style.pixelSize, style.wrapWidth, style.bold, style.align, frame);
    }
    // The texture of a label at a pixel size, wrapped at wrapWidth pixels (0: no wrapping).
    // Lines are broken only when the text is wider than wrapWidth or holds line breaks; `align`
    // places broken lines (0 left, 1 centre, 2 right).
    Rendered Get(const Engine::Text& text, int pixelSize, int wrapWidth, bool bold, int align, std::uint64_t frame);
    // The height in pixels of the label's texture in this style, as Get would make it (the same
    // wrapping), without making the texture unless the label is drawn so already.
    int Height(const Engine::Text& text, const Style& style, std::uint64_t frame);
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
    // Labels measured apart from their textures so far (each change of a text or style).
    std::uint64_t measured() const { return measured_; }

private:
    // One font per pixel size and weight, its style set once (see RichTextLayout::Fonts).
    TTF_Font* Font(int pixelSize, bool bold);

    // The label's text in a style, the only place text is wrapped and drawn: the white surface,
    // and for colour tags the surface of the coloured spans (the caller frees both), or with
    // measureOnly just the height (for wrapped text without drawing anything).
    struct Surfaces {
        SDL_Surface* plain = nullptr;
        SDL_Surface* coloured = nullptr;
        int height = 0;
    };
    struct Entry;
    // With `bandInto`, text taller than a band is not drawn: its layout goes into the entry.
    Surfaces Rasterise(const std::string& text, bool richText, const Style& style, bool measureOnly,
                       Entry* bandInto = nullptr);
    int BandRows() const;
    RichTextLayout::Fonts Prepare(const Style& style);
    // A text without line breaks no wider than the wrap width is drawn by SDL_ttf in one go;
    // the others go through RichTextLayout.
    static bool FitsOnOneLine(TTF_Font* font, const std::string& shown, int wrapWidth);
    RenderTexture* MakeTexture(SDL_Surface* surface);

    struct MadeBand {
        BandTextures textures;
        bool made = false;
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        std::string text;
        Style style;
        bool made = false;
        Rendered rendered;
        std::uint64_t lastUsed = 0;
        // A banded label's layout, and the bands made so far.
        RichTextLayout::Parsed parsed;
        std::vector<RichTextLayout::Line> lines;
        std::size_t linesPerBand = 0;
        std::map<int, MadeBand> bands;
        void Release(RenderDevice* device);
    };
    struct Measure {
        std::string text;
        Style style;
        bool made = false;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    RenderDevice* device_;
    std::string fontPath_;
    std::vector<char> fontData_;  // the font file, which every font object reads from
    bool fontOk_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<const Engine::Text*, Entry> entries_;
    std::unordered_map<const Engine::Text*, Measure> measures_;
    std::uint64_t renders_ = 0, measured_ = 0;
    int maxTextureHeight_ = 0;
};

}  // namespace Desktop

#include "platform/desktop/render/TextCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"

namespace Desktop {

TextCache::TextCache(RenderDevice* device, std::string fontPath) : device_(device), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Engine::Log::Warning(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    // The font is read into memory once: glyph loads (text shaping loads them again and again)
    // then read it there instead of seeking and reading the file each time.
    if (std::ifstream in(fontPath_, std::ios::binary); in)
        fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fontOk_ = !fontData_.empty() && fontData_.size() <= static_cast<std::size_t>(INT_MAX) && Font(16, false);
    if (!fontOk_) Engine::Log::Warning("text: font " + fontPath_ + " could not be opened; labels are not drawn");
    if (device_) maxTextureHeight_ = device_->MaxTextureHeight();
}

TextCache::~TextCache() {
    for (auto& [t, e] : entries_) e.Release(device_);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

void TextCache::Entry::Release(RenderDevice* device) {
    if (device) {
        device->DestroyTexture(rendered.texture);
        device->DestroyTexture(rendered.coloured);
        for (auto& [index, band] : bands) {
            device->DestroyTexture(band.textures.plain);
            device->DestroyTexture(band.textures.coloured);
        }
    }
    bands.clear();
    parsed = {};
    lines.clear();
    linesPerBand = 0;
    rendered = {};
}

int TextCache::BandRows() const {
    return maxTextureHeight_ > 0 ? std::min(kBandRows, maxTextureHeight_) : kBandRows;
}

// A size that failed to open is stored as null and not tried again. The open fonts go on reading
// from `fontData_`, so that buffer must not change or go away while they are in use.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto it = fonts_.find({pixelSize, bold});
    if (it != fonts_.end()) return it->second;
    SDL_RWops* source = SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size()));
    TTF_Font* f = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (f) TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    fonts_[{pixelSize, bold}] = f;
    return f;
}

std::string TextCache::StripTags(std::string_view text) {
    return RichTextLayout::Parse(text).shown;
}

TextCache::Style TextCache::StyleFor(const Engine::Text& text, float widthPixels, float pixelsPerUnit) {
    Style style;
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit));
    // At least 1, because 0 would mean no wrapping to the line breaker.
    style.wrapWidth = std::max(1, static_cast<int>(std::lround(widthPixels)));
    style.bold =
        text.fontStyle == Engine::Text::FontStyle::Bold || text.fontStyle == Engine::Text::FontStyle::BoldAndItalic;
    const float hf = Engine::HorizontalFraction(text.alignment);
    // Fractions near 0, 0.5 and 1 become left, centre and right, without comparing floats for
    // equality.
    style.align = hf < 0.25f ? 0 : hf > 0.75f ? 2 : 1;
    return style;
}

RichTextLayout::Fonts TextCache::Prepare(const Style& style) {
    // For a bold label both are the same cached font. If either is missing the result is empty, so
    // callers need to test only `regular`.
    RichTextLayout::Fonts fonts{Font(style.pixelSize, style.bold), Font(style.pixelSize, true)};
    if (!fonts.regular || !fonts.bold) return {};
    return fonts;
}

bool TextCache::FitsOnOneLine(TTF_Font* font, const std::string& shown, int wrapWidth) {
    if (shown.find('\n') != std::string::npos) return false;
    int w = 0, h = 0;
    // A failed measurement counts as not fitting, which sends the text through the line breaker.
    return wrapWidth <= 0 || (TTF_SizeUTF8(font, shown.c_str(), &w, &h) == 0 && w <= wrapWidth);
}

// Gives the height in every case where layout succeeds, and surfaces only when not measuring. A
// tall text with `bandInto` set gets no surfaces: its layout goes into the entry instead.
TextCache::Surfaces TextCache::Rasterise(const std::string& text, bool richText, const Style& style, bool measureOnly,
                                         Entry* bandInto) {
    Surfaces out;
    const RichTextLayout::Fonts fonts = Prepare(style);
    TTF_Font* font = fonts.regular;
    if (!font) return out;
    RichTextLayout::Parsed parsed;
    if (richText)
        parsed = RichTextLayout::Parse(text);
    else
        parsed.shown = text;
    if (parsed.shown.empty()) return out;
    if (parsed.runs.empty() && FitsOnOneLine(font, parsed.shown, style.wrapWidth)) {
        // One line that fits: SDL_ttf draws it as it is.
        const SDL_Color white{255, 255, 255, 255};
        if (measureOnly) {
            // The height comes from really drawing the line, in SDL_ttf's quicker unsmoothed mode,
            // and the surface is dropped at once.
            SDL_Surface* s = TTF_RenderUTF8_Solid(font, parsed.shown.c_str(), white);
            if (s) out.height = s->h;
            SDL_FreeSurface(s);
            return out;
        }
        out.plain = TTF_RenderUTF8_Blended(font, parsed.shown.c_str(), white);
        if (out.plain) out.height = out.plain->h;
        return out;
    }
    std::vector<RichTextLayout::Line> lines = RichTextLayout::Break(fonts, parsed, style.wrapWidth);
    out.height = RichTextLayout::Height(fonts, lines.size());
    if (!measureOnly && bandInto && out.height > BandRows()) {
        // Lines wrapped at the wrap width fit in it, so bands can share it as their width.
        const int skip = std::max(1, TTF_FontLineSkip(font));
        // Bands hold whole lines, so no line is split between two textures. With 1000 rows and a
        // skip of 30, a band takes 33 lines and is 990 high; 100 lines then need (100 + 32) / 33 =
        // 4 bands.
        const std::size_t perBand = static_cast<std::size_t>(std::max(1, BandRows() / skip));
        Rendered& r = bandInto->rendered;
        r.width = style.wrapWidth > 0 ? style.wrapWidth : RichTextLayout::Width(fonts, parsed, lines);
        r.height = out.height;
        r.bandHeight = static_cast<int>(perBand) * skip;
        r.bands = static_cast<int>((lines.size() + perBand - 1) / perBand);
        bandInto->linesPerBand = perBand;
        // Moved, not copied: from here on the entry owns the layout, and Band draws from it.
        bandInto->parsed = std::move(parsed);
        bandInto->lines = std::move(lines);
        return out;
    }
    if (!measureOnly) {
        RichTextLayout::Surfaces s = RichTextLayout::Render(fonts, parsed, lines, style.align);
        out.plain = s.plain;
        out.coloured = s.coloured;
    }
    return out;
}

RenderTexture* TextCache::MakeTexture(SDL_Surface* s) {
    if (!device_) return nullptr;
    // The device takes RGBA texels: SDL_ttf's surfaces are converted (a colour key becomes
    // transparent texels), rows packed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    RenderTexture* texture = nullptr;
    if (rgba) {
        std::vector<std::uint8_t> texels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
        const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                        rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
        texture = device_->CreateTexture(rgba->w, rgba->h, texels.data(), TextureFilter::Linear);
        SDL_FreeSurface(rgba);
    }
    if (!texture)
        Engine::Log::Warning(std::string("text: a label of ") + std::to_string(s->w) + "x" + std::to_string(s->h) +
                             " pixels could not be made: " + SDL_GetError());
    return texture;
}

TextCache::Rendered TextCache::Get(const Engine::Text& text, int pixelSize, int wrapWidth, bool bold, int align,
                                   std::uint64_t frame) {
    if (!ready() || text.text().empty() || pixelSize < 2) return {};
    const Style style{pixelSize, wrapWidth, bold, align};
    Entry& e = entries_[&text];
    e.lastUsed = frame;
    // A label that could not be made (a texture too large, say) is not tried again every frame.
    if (e.made && e.style == style && e.text == text.text()) return e.rendered;
    e.Release(device_);
    e.text = text.text();
    e.style = style;
    e.made = true;
    Surfaces s = Rasterise(e.text, text.supportRichText, style, false, &e);
    if (e.linesPerBand > 0) {
        // A long body: its bands are made as they come into view.
        ++renders_;
        return e.rendered;
    }
    if (!s.plain) {
        SDL_FreeSurface(s.coloured);
        return {};
    }
    ++renders_;
    e.rendered.texture = MakeTexture(s.plain);
    if (s.coloured) e.rendered.coloured = MakeTexture(s.coloured);
    if (!e.rendered.texture || (s.coloured && !e.rendered.coloured)) {
        // Nothing is drawn, but the label keeps the height it was laid out at.
        e.Release(device_);
    } else {
        e.rendered.width = s.plain->w;
    }
    e.rendered.height = s.plain->h;
    SDL_FreeSurface(s.plain);
    SDL_FreeSurface(s.coloured);
    return e.rendered;
}

// Works only on a label that Get has already laid out in bands; anything else, or an index out of
// range, gives no textures. The label is marked as used along with the band, so its layout
// outlasts the bands in view.
TextCache::BandTextures TextCache::Band(const Engine::Text& text, int index, std::uint64_t frame) {
    auto it = entries_.find(&text);
    if (it == entries_.end() || it->second.linesPerBand == 0 || index < 0 || index >= it->second.rendered.bands)
        return {};
    Entry& e = it->second;
    e.lastUsed = frame;
    MadeBand& band = e.bands[index];
    band.lastUsed = frame;
    if (band.made) return band.textures;
    band.made = true;  // tried once, like a whole label
    const RichTextLayout::Fonts fonts = Prepare(e.style);
    if (!fonts.regular) return {};
    RichTextLayout::Surfaces s =
        RichTextLayout::Render(fonts, e.parsed, e.lines, e.style.align,
                               static_cast<std::size_t>(index) * e.linesPerBand, e.linesPerBand, e.rendered.width);
    if (s.plain) band.textures.plain = MakeTexture(s.plain);
    if (s.coloured) band.textures.coloured = MakeTexture(s.coloured);
    SDL_FreeSurface(s.plain);
    SDL_FreeSurface(s.coloured);
    ++renders_;
    return band.textures;
}

std::size_t TextCache::bandsHeld() const {
    std::size_t n = 0;
    for (const auto& [t, e] : entries_) n += e.bands.size();
    return n;
}

int TextCache::Height(const Engine::Text& text, const Style& style, std::uint64_t frame) {
    if (!ready() || text.text().empty() || style.pixelSize < 2) return 0;
    // Usually the label is drawn in just this style: its texture says.
    if (auto it = entries_.find(&text);
        it != entries_.end() && it->second.made && it->second.style == style && it->second.text == text.text()) {
        it->second.lastUsed = frame;
        // For a label in bands this is the height of the whole text, not of one band.
        return it->second.rendered.height;
    }
    // Kept apart from the drawn entries, so measuring a label in another style does not throw out
    // the textures on screen.
    Measure& m = measures_[&text];
    m.lastUsed = frame;
    if (m.made && m.style == style && m.text == text.text()) return m.height;
    m.text = text.text();
    m.style = style;
    m.made = true;
    ++measured_;
    // No entry is passed, so even a tall text is only measured and no layout is stored.
    m.height = Rasterise(m.text, text.supportRichText, style, true).height;
    return m.height;
}

void TextCache::Sweep(std::uint64_t frame, std::uint64_t frames) {
    // The layout may already have used an entry for the coming frame.
    const auto stale = [&](std::uint64_t lastUsed) { return lastUsed < frame && frame - lastUsed > frames; };
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (stale(it->second.lastUsed)) {
            it->second.Release(device_);
            it = entries_.erase(it);
            continue;
        }
        // Bands scrolled out of view long ago go; the label keeps its layout to make them again.
        std::erase_if(it->second.bands, [&](auto& band) {
            if (!stale(band.second.lastUsed)) return false;
            if (device_) {
                device_->DestroyTexture(band.second.textures.plain);
                device_->DestroyTexture(band.second.textures.coloured);
            }
            return true;
        });
        ++it;
    }
    std::erase_if(measures_,
                  [&](const auto& m) { return m.second.lastUsed < frame && frame - m.second.lastUsed > frames; });
}

}  // namespace Desktop

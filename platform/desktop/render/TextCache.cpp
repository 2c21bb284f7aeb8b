#include "platform/desktop/render/TextCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"

namespace Desktop {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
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
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) maxTextureHeight_ = info.max_texture_height;
}

TextCache::~TextCache() {
    for (auto& [t, e] : entries_) e.Release();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

void TextCache::Entry::Release() {
    if (rendered.texture) SDL_DestroyTexture(rendered.texture);
    if (rendered.coloured) SDL_DestroyTexture(rendered.coloured);
    for (auto& [index, band] : bands) {
        if (band.textures.plain) SDL_DestroyTexture(band.textures.plain);
        if (band.textures.coloured) SDL_DestroyTexture(band.textures.coloured);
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

TextCache::Style TextCache::StyleFor(const Engine::Text& text, float widthPixels, float heightPixels,
                                     float pixelsPerUnit) {
    Style style;
    if (text.overflow == Engine::Text::Overflow::Ellipsis)
        style.fitHeight = std::max(1, static_cast<int>(std::lround(heightPixels)));
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit));
    style.wrapWidth = std::max(1, static_cast<int>(std::lround(widthPixels)));
    style.bold =
        text.fontStyle == Engine::Text::FontStyle::Bold || text.fontStyle == Engine::Text::FontStyle::BoldAndItalic;
    const float hf = Engine::HorizontalFraction(text.alignment);
    style.align = hf < 0.25f ? 0 : hf > 0.75f ? 2 : 1;
    return style;
}

RichTextLayout::Fonts TextCache::Prepare(const Style& style) {
    RichTextLayout::Fonts fonts{Font(style.pixelSize, style.bold), Font(style.pixelSize, true)};
    if (!fonts.regular || !fonts.bold) return {};
    return fonts;
}

bool TextCache::FitsOnOneLine(TTF_Font* font, const std::string& shown, int wrapWidth) {
    // No glyph takes less than a quarter of a pixel a byte: a longer text is not measured whole
    // (a megabyte-long title would be, every time), the line breaker takes it.
    if (wrapWidth > 0 && shown.size() / 4 > static_cast<std::size_t>(wrapWidth)) return false;
    if (shown.find('\n') != std::string::npos) return false;
    int w = 0, h = 0;
    return wrapWidth <= 0 || (TTF_SizeUTF8(font, shown.c_str(), &w, &h) == 0 && w <= wrapWidth);
}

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
            SDL_Surface* s = TTF_RenderUTF8_Solid(font, parsed.shown.c_str(), white);
            if (s) out.height = s->h;
            SDL_FreeSurface(s);
            return out;
        }
        out.plain = TTF_RenderUTF8_Blended(font, parsed.shown.c_str(), white);
        if (out.plain) out.height = out.plain->h;
        return out;
    }
    // An Ellipsis label stops at the lines its height holds (always one).
    const std::size_t maxLines =
        style.fitHeight > 0
            ? static_cast<std::size_t>(std::max(1, style.fitHeight / std::max(1, TTF_FontLineSkip(font))))
            : 0;
    std::vector<RichTextLayout::Line> lines;
    if (!RichTextLayout::Breaker().Run(fonts, parsed, style.wrapWidth, lines, std::string::npos, maxLines))
        RichTextLayout::EndWithEllipsis(fonts, parsed, lines, style.wrapWidth);
    out.height = RichTextLayout::Height(fonts, lines.size());
    if (!measureOnly && bandInto && out.height > BandRows()) {
        // Lines wrapped at the wrap width fit in it, so bands can share it as their width.
        const int skip = std::max(1, TTF_FontLineSkip(font));
        const std::size_t perBand = static_cast<std::size_t>(std::max(1, BandRows() / skip));
        Rendered& r = bandInto->rendered;
        r.width = style.wrapWidth > 0 ? style.wrapWidth : RichTextLayout::Width(fonts, parsed, lines);
        r.height = out.height;
        r.bandHeight = static_cast<int>(perBand) * skip;
        r.bands = static_cast<int>((lines.size() + perBand - 1) / perBand);
        bandInto->linesPerBand = perBand;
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

SDL_Texture* TextCache::MakeTexture(SDL_Surface* s) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (!texture) {
        Engine::Log::Warning(std::string("text: a label of ") + std::to_string(s->w) + "x" + std::to_string(s->h) +
                             " pixels could not be made: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

TextCache::Rendered TextCache::Get(const Engine::Text& text, const Style& style, std::uint64_t frame) {
    if (!ready() || text.text().empty() || style.pixelSize < 2) return {};
    Entry& e = entries_[&text];
    e.lastUsed = frame;
    // A label that could not be made (a texture too large, say) is not tried again every frame.
    if (e.made && e.style == style && e.text == text.text()) return e.rendered;
    e.Release();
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
        e.Release();
    } else {
        e.rendered.width = s.plain->w;
    }
    e.rendered.height = s.plain->h;
    SDL_FreeSurface(s.plain);
    SDL_FreeSurface(s.coloured);
    return e.rendered;
}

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
        return it->second.rendered.height;
    }
    Measure& m = measures_[&text];
    m.lastUsed = frame;
    if (m.made && m.style == style && m.text == text.text()) return m.height;
    m.text = text.text();
    m.style = style;
    m.made = true;
    ++measured_;
    m.height = Rasterise(m.text, text.supportRichText, style, true).height;
    return m.height;
}

void TextCache::Sweep(std::uint64_t frame, std::uint64_t frames) {
    // The layout may already have used an entry for the coming frame.
    const auto stale = [&](std::uint64_t lastUsed) { return lastUsed < frame && frame - lastUsed > frames; };
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (stale(it->second.lastUsed)) {
            it->second.Release();
            it = entries_.erase(it);
            continue;
        }
        // Bands scrolled out of view long ago go; the label keeps its layout to make them again.
        std::erase_if(it->second.bands, [&](auto& band) {
            if (!stale(band.second.lastUsed)) return false;
            if (band.second.textures.plain) SDL_DestroyTexture(band.second.textures.plain);
            if (band.second.textures.coloured) SDL_DestroyTexture(band.second.textures.coloured);
            return true;
        });
        ++it;
    }
    std::erase_if(measures_,
                  [&](const auto& m) { return m.second.lastUsed < frame && frame - m.second.lastUsed > frames; });
}

}  // namespace Desktop

#include "platform/render/TextCache.h"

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

namespace Render {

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
    layout = {};
    linesPerBand = 0;
    made = banded = false;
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

bool TextCache::FitsOnOneLine(TTF_Font* font, const std::string& shown, int wrapWidth, int& height) {
    // No glyph takes less than a quarter of a pixel a byte: a longer text is not measured whole
    // (a megabyte-long title would be, every time), the line breaker takes it.
    if (wrapWidth > 0 && shown.size() / 4 > static_cast<std::size_t>(wrapWidth)) return false;
    if (shown.find('\n') != std::string::npos) return false;
    int w = 0;
    return TTF_SizeUTF8(font, shown.c_str(), &w, &height) == 0 && (wrapWidth <= 0 || w <= wrapWidth);
}

void TextCache::Budget(std::uint64_t frame) {
    if (frame == budgetFrame_) return;
    budgetFrame_ = frame;
    breakLeft_ = kBreakBytesPerFrame;
    drawLeft_ = kDrawBytesPerFrame;
}

void TextCache::Begin(Layout& layout, const Engine::Text& text, const Style& style) {
    layout = {};
    layout.text = text.text();
    layout.style = style;
    layout.started = true;
    ++measured_;
    if (text.supportRichText)
        layout.parsed = RichTextLayout::Parse(layout.text);
    else
        layout.parsed.shown = layout.text;
    const RichTextLayout::Fonts fonts = Prepare(style);
    layout.done = layout.parsed.shown.empty() || !fonts.regular;
    if (!layout.done && layout.parsed.runs.empty() &&
        FitsOnOneLine(fonts.regular, layout.parsed.shown, style.wrapWidth, layout.height))
        layout.done = layout.oneLine = true;
}

bool TextCache::Advance(Layout& layout, std::uint64_t frame) {
    if (layout.done) return true;
    const RichTextLayout::Fonts fonts = Prepare(layout.style);
    const std::string& shown = layout.parsed.shown;
    Budget(frame);
    // An Ellipsis label stops at the lines its height holds (always one).
    const int skip = std::max(1, TTF_FontLineSkip(fonts.regular));
    const std::size_t maxLines =
        layout.style.fitHeight > 0 ? static_cast<std::size_t>(std::max(1, layout.style.fitHeight / skip)) : 0;
    const std::size_t before = layout.breaker.broken();
    layout.done = layout.breaker.Run(fonts, layout.parsed, layout.style.wrapWidth, layout.lines,
                                     std::max(breakLeft_, kLeastBytes), maxLines);
    breakLeft_ -= std::min(breakLeft_, layout.breaker.broken() - before);
    if (!layout.done && maxLines > 0 && layout.lines.size() >= maxLines) {
        RichTextLayout::EndWithEllipsis(fonts, layout.parsed, layout.lines, layout.style.wrapWidth);
        layout.done = true;
    }
    std::size_t lines = layout.lines.size();
    if (!layout.done) {
        // The rest at the bytes a line took so far (at first: glyphs half the font size wide).
        const std::size_t broken = layout.breaker.broken();
        const double perLine = broken > 0 && lines > 0
                                   ? static_cast<double>(broken) / static_cast<double>(lines)
                                   : std::max(1.0, 2.0 * layout.style.wrapWidth / std::max(1, layout.style.pixelSize));
        lines += static_cast<std::size_t>(std::ceil(static_cast<double>(shown.size() - broken) / perLine));
    }
    layout.height = RichTextLayout::Height(fonts, lines);
    return layout.done;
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

void TextCache::Render(Entry& e, bool done) {
    const Layout& l = e.layout;
    const RichTextLayout::Fonts fonts = Prepare(l.style);
    if (!fonts.regular || l.parsed.shown.empty()) {
        e.made = true;
        return;
    }
    if (!e.banded && (!done || l.height > BandRows())) {
        e.banded = true;
        ++renders_;  // a label in bands counts once, as a texture would, and each band once more
    }
    if (e.banded) {
        // Lines wrapped at the wrap width fit in it, so bands can share it as their width.
        const int skip = std::max(1, TTF_FontLineSkip(fonts.regular));
        e.linesPerBand = static_cast<std::size_t>(std::max(1, BandRows() / skip));
        Rendered& r = e.rendered;
        r.width = l.style.wrapWidth > 0 ? l.style.wrapWidth : RichTextLayout::Width(fonts, l.parsed, l.lines);
        r.height = l.height;
        r.bandHeight = static_cast<int>(e.linesPerBand) * skip;
        r.bands = (r.height + r.bandHeight - 1) / r.bandHeight;
        e.made = done;
        return;
    }
    e.made = true;
    // Nothing is drawn when a texture cannot be made, but the label keeps the height it was laid out at.
    e.rendered.height = l.height;
    SDL_Surface* plain = nullptr;
    SDL_Surface* coloured = nullptr;
    if (l.oneLine) {
        plain = TTF_RenderUTF8_Blended(fonts.regular, l.parsed.shown.c_str(), SDL_Color{255, 255, 255, 255});
    } else {
        const RichTextLayout::Surfaces s = RichTextLayout::Render(fonts, l.parsed, l.lines, l.style.align);
        plain = s.plain;
        coloured = s.coloured;
    }
    if (plain) {
        ++renders_;
        e.rendered.texture = MakeTexture(plain);
        if (coloured) e.rendered.coloured = MakeTexture(coloured);
        e.rendered.width = plain->w;
        e.rendered.height = plain->h;
        if (!e.rendered.texture || (coloured && !e.rendered.coloured)) {
            if (device_) {
                device_->DestroyTexture(e.rendered.texture);
                device_->DestroyTexture(e.rendered.coloured);
            }
            e.rendered.texture = e.rendered.coloured = nullptr;
        }
    }
    SDL_FreeSurface(plain);
    SDL_FreeSurface(coloured);
}

TextCache::Rendered TextCache::Get(const Engine::Text& text, const Style& style, std::uint64_t frame) {
    if (!ready() || text.text().empty() || style.pixelSize < 2) return {};
    Entry& e = entries_[&text];
    e.lastUsed = frame;
    if (!e.layout.Holds(text.text(), style)) {
        e.Release(device_);
        // The layout may have measured the label in this style already.
        auto m = measures_.find(&text);
        if (m != measures_.end() && m->second.layout.Holds(text.text(), style)) {
            e.layout = std::move(m->second.layout);
            measures_.erase(m);
        } else {
            Begin(e.layout, text, style);
        }
    }
    // A label that could not be made (a texture too large, say) is not tried again every frame.
    if (e.made) return e.rendered;
    Render(e, Advance(e.layout, frame));
    return e.rendered.texture || e.banded ? e.rendered : Rendered{};
}

TextCache::BandTextures TextCache::Band(const Engine::Text& text, int index, std::uint64_t frame) {
    auto it = entries_.find(&text);
    if (it == entries_.end() || !it->second.banded || index < 0 || index >= it->second.rendered.bands) return {};
    Entry& e = it->second;
    e.lastUsed = frame;
    if (auto made = e.bands.find(index); made != e.bands.end()) {
        made->second.lastUsed = frame;
        return made->second.textures;
    }
    const Layout& l = e.layout;
    const std::size_t first = static_cast<std::size_t>(index) * e.linesPerBand;
    // Lines still to be laid out, or no drawing left in this frame (one band always is): later.
    if (!l.done && first + e.linesPerBand > l.lines.size()) return {};
    if (first >= l.lines.size()) return {};
    const std::size_t last = std::min(l.lines.size(), first + e.linesPerBand);
    const std::size_t bytes = l.lines[last - 1].end - l.lines[first].begin;
    Budget(frame);
    if (drawLeft_ < kDrawBytesPerFrame && bytes > drawLeft_) return {};
    drawLeft_ -= std::min(drawLeft_, bytes);
    MadeBand& band = e.bands[index];  // tried once, like a whole label
    band.lastUsed = frame;
    const RichTextLayout::Fonts fonts = Prepare(l.style);
    if (!fonts.regular) return {};
    RichTextLayout::Surfaces s =
        RichTextLayout::Render(fonts, l.parsed, l.lines, l.style.align, first, e.linesPerBand, e.rendered.width);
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

int TextCache::Height(const Engine::Text& text, const Style& style, std::uint64_t frame, bool* laidOut) {
    if (laidOut) *laidOut = true;
    if (!ready() || text.text().empty() || style.pixelSize < 2) return 0;
    // Usually the label is drawn in just this style: its layout is the one to use, or to begin.
    Layout* layout = nullptr;
    auto it = entries_.find(&text);
    if (it == entries_.end() || (!it->second.layout.started && !it->second.made)) {
        Entry& e = entries_[&text];
        e.lastUsed = frame;
        Begin(e.layout, text, style);
        layout = &e.layout;
    } else if (it->second.layout.Holds(text.text(), style)) {
        Entry& e = it->second;
        e.lastUsed = frame;
        if (e.made && e.rendered.height > 0) return e.rendered.height;
        layout = &e.layout;
    } else {
        Measure& m = measures_[&text];
        m.lastUsed = frame;
        if (!m.layout.Holds(text.text(), style)) Begin(m.layout, text, style);
        layout = &m.layout;
    }
    const bool done = Advance(*layout, frame);
    if (laidOut) *laidOut = done;
    return layout->height;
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
    std::erase_if(measures_, [&](const auto& m) { return stale(m.second.lastUsed); });
}

}  // namespace Render

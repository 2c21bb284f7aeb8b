#include "platform/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"

namespace Render {

TextCache::TextCache(RenderDevice* device, std::string fontPath) : device_(device), fontPath_(std::move(fontPath)) {
    if (!fontPath_.empty()) face_ = FontFace::Open(fontPath_);
    if (!face_) Engine::Log::Warning("text: font " + fontPath_ + " could not be opened; labels are not drawn");
    if (device_) maxTextureHeight_ = device_->MaxTextureHeight();
}

TextCache::~TextCache() {
    for (auto& [t, e] : entries_) e.Release(device_);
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

const Font* TextCache::FontFor(int pixelSize, bool bold) {
    if (!face_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 400);
    std::unique_ptr<Font>& font = fonts_[{pixelSize, bold}];
    if (!font) font = std::make_unique<Font>(face_, pixelSize, bold);
    return font.get();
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
    RichTextLayout::Fonts fonts{FontFor(style.pixelSize, style.bold), FontFor(style.pixelSize, true)};
    if (!fonts.regular || !fonts.bold) return {};
    return fonts;
}

bool TextCache::FitsOnOneLine(const Font& font, const std::string& shown, int wrapWidth, int& height) {
    // No glyph takes less than a quarter of a pixel a byte: a longer text is not measured whole
    // (a megabyte-long title would be, every time), the line breaker takes it.
    if (wrapWidth > 0 && shown.size() / 4 > static_cast<std::size_t>(wrapWidth)) return false;
    if (shown.find('\n') != std::string::npos) return false;
    height = font.height();
    return wrapWidth <= 0 || font.Width(shown) <= wrapWidth;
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
        FitsOnOneLine(*fonts.regular, layout.parsed.shown, style.wrapWidth, layout.height))
        layout.done = layout.oneLine = true;
}

bool TextCache::Advance(Layout& layout, std::uint64_t frame) {
    if (layout.done) return true;
    const RichTextLayout::Fonts fonts = Prepare(layout.style);
    const std::string& shown = layout.parsed.shown;
    Budget(frame);
    // An Ellipsis label stops at the lines its height holds (always one).
    const int skip = std::max(1, fonts.regular->lineSkip());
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

RenderTexture* TextCache::MakeTexture(const Pixels& pixels) {
    if (!device_) return nullptr;
    RenderTexture* texture =
        device_->CreateTexture(pixels.width, pixels.height, pixels.rgba.data(), TextureFilter::Linear);
    if (!texture)
        Engine::Log::Warning("text: a label of " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height) +
                             " pixels could not be made");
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
        const int skip = std::max(1, fonts.regular->lineSkip());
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
    RichTextLayout::Drawn drawn;
    if (l.oneLine) {
        drawn.plain = Pixels::Blank(fonts.regular->Width(l.parsed.shown), fonts.regular->height());
        fonts.regular->Draw(l.parsed.shown, RenderColor{255, 255, 255, 255}, drawn.plain, 0, 0);
    } else {
        // Centred lines are placed by halving what is left of the width: the label keeps the wrap
        // width's parity, so that centring it in the wrap width halves exactly and its lines fall
        // where the bands of a taller label put them.
        int width = RichTextLayout::Width(fonts, l.parsed, l.lines);
        if (l.style.align == 1 && l.style.wrapWidth > width) width += (l.style.wrapWidth - width) % 2;
        drawn = RichTextLayout::Render(fonts, l.parsed, l.lines, l.style.align, 0, l.lines.size(), width);
    }
    ++renders_;
    e.rendered.texture = MakeTexture(drawn.plain);
    if (drawn.coloured) e.rendered.coloured = MakeTexture(*drawn.coloured);
    e.rendered.width = drawn.plain.width;
    e.rendered.height = drawn.plain.height;
    if (!e.rendered.texture || (drawn.coloured && !e.rendered.coloured)) {
        if (device_) {
            device_->DestroyTexture(e.rendered.texture);
            device_->DestroyTexture(e.rendered.coloured);
        }
        e.rendered.texture = e.rendered.coloured = nullptr;
    }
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
    const RichTextLayout::Drawn drawn =
        RichTextLayout::Render(fonts, l.parsed, l.lines, l.style.align, first, e.linesPerBand, e.rendered.width);
    band.textures.plain = MakeTexture(drawn.plain);
    if (drawn.coloured) band.textures.coloured = MakeTexture(*drawn.coloured);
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

#include "platform/desktop/render/TextCache.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/render/RichTextLayout.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"

namespace Desktop {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Engine::Log::Warning(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    if (TTF_Font* probe = TTF_OpenFont(fontPath_.c_str(), 16)) {
        fonts_[16] = probe;
        fontOk_ = true;
    } else {
        Engine::Log::Warning("text: font " + fontPath_ + " could not be opened; labels are not drawn");
    }
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) maxTextureHeight_ = info.max_texture_height;
}

TextCache::~TextCache() {
    for (auto& [t, e] : entries_) e.Release();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

void TextCache::Entry::Release() {
    for (SDL_Texture* piece : pieces) SDL_DestroyTexture(piece);
    for (SDL_Texture* piece : colouredPieces) SDL_DestroyTexture(piece);
    pieces.clear();
    colouredPieces.clear();
    rendered = {};
}

TTF_Font* TextCache::Font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    fonts_[pixelSize] = f;
    return f;
}

std::string TextCache::StripTags(std::string_view text) {
    return RichTextLayout::Parse(text).shown;
}

TextCache::Style TextCache::StyleFor(const Engine::Text& text, float widthPixels, float pixelsPerUnit) {
    Style style;
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit));
    style.wrapWidth = std::max(1, static_cast<int>(std::lround(widthPixels)));
    style.bold =
        text.fontStyle == Engine::Text::FontStyle::Bold || text.fontStyle == Engine::Text::FontStyle::BoldAndItalic;
    const float hf = Engine::HorizontalFraction(text.alignment);
    style.align = hf < 0.25f ? 0 : hf > 0.75f ? 2 : 1;
    return style;
}

TTF_Font* TextCache::Prepare(const Style& style) {
    TTF_Font* font = Font(style.pixelSize);
    if (!font) return nullptr;
    TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return font;
}

bool TextCache::FitsOnOneLine(TTF_Font* font, const std::string& shown, int wrapWidth) {
    if (shown.find('\n') != std::string::npos) return false;
    int w = 0, h = 0;
    return wrapWidth <= 0 || (TTF_SizeUTF8(font, shown.c_str(), &w, &h) == 0 && w <= wrapWidth);
}

TextCache::Surfaces TextCache::Rasterise(const std::string& text, bool richText, const Style& style, bool measureOnly) {
    Surfaces out;
    TTF_Font* font = Prepare(style);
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
    std::vector<RichTextLayout::Line> lines = RichTextLayout::Break(font, parsed, style.wrapWidth);
    out.height = RichTextLayout::Height(font, lines.size());
    if (!measureOnly) {
        RichTextLayout::Surfaces s = RichTextLayout::Render(font, parsed, lines, style.align);
        out.plain = s.plain;
        out.coloured = s.coloured;
    }
    return out;
}

bool TextCache::MakePieces(SDL_Surface* s, int piece, std::vector<SDL_Texture*>& pieces) {
    bool ok = s->h > 0 && SDL_LockSurface(s) == 0;
    for (int y = 0; ok && y < s->h; y += piece) {
        const int rows = std::min(piece, s->h - y);
        SDL_Surface* part =
            SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + y * s->pitch, s->w, rows,
                                               s->format->BitsPerPixel, s->pitch, s->format->format);
        SDL_Texture* texture = part ? SDL_CreateTextureFromSurface(renderer_, part) : nullptr;
        if (part) SDL_FreeSurface(part);
        if (!texture) {
            Engine::Log::Warning(std::string("text: a label of ") + std::to_string(s->w) + "x" + std::to_string(s->h) +
                                 " pixels could not be made: " + SDL_GetError());
            ok = false;
            break;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        pieces.push_back(texture);
    }
    if (s->h > 0) SDL_UnlockSurface(s);
    return ok;
}

TextCache::Rendered TextCache::Get(const Engine::Text& text, int pixelSize, int wrapWidth, bool bold, int align,
                                   std::uint64_t frame) {
    if (!ready() || text.text().empty() || pixelSize < 2) return {};
    const Style style{pixelSize, wrapWidth, bold, align};
    Entry& e = entries_[&text];
    e.lastUsed = frame;
    // A label that could not be made (a texture too large, say) is not tried again every frame.
    if (e.made && e.style == style && e.text == text.text()) return e.rendered;
    e.Release();
    e.text = text.text();
    e.style = style;
    e.made = true;
    Surfaces s = Rasterise(e.text, text.supportRichText, style, false);
    if (!s.plain) {
        SDL_FreeSurface(s.coloured);
        return {};
    }
    ++renders_;
    // A long body is taller than a texture can be: it is cut into pieces of whole pixel rows,
    // each a view into the one surface, so the pieces join without a seam.
    const int h = s.plain->h;
    const int piece = maxTextureHeight_ > 0 && h > maxTextureHeight_ ? maxTextureHeight_ : h;
    const bool ok =
        MakePieces(s.plain, piece, e.pieces) && (!s.coloured || MakePieces(s.coloured, piece, e.colouredPieces));
    if (ok) {
        e.rendered.texture = e.pieces.front();
        e.rendered.width = s.plain->w;
        e.rendered.height = h;
        e.rendered.pieces = e.pieces;
        e.rendered.colouredPieces = e.colouredPieces;
        e.rendered.pieceHeight = piece;
    } else {
        // Nothing is drawn, but the label keeps the height it was laid out at.
        e.Release();
        e.rendered.height = h;
    }
    SDL_FreeSurface(s.plain);
    SDL_FreeSurface(s.coloured);
    return e.rendered;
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
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The layout may already have used an entry for the coming frame.
        if (it->second.lastUsed < frame && frame - it->second.lastUsed > frames) {
            it->second.Release();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(measures_,
                  [&](const auto& m) { return m.second.lastUsed < frame && frame - m.second.lastUsed > frames; });
}

}  // namespace Desktop

// A label's rich text on any bytes (article bodies come from the help desk): the tag reader must
// not crash and must give runs in order inside the shown text; the line layout must give lines
// in order inside the text, whatever the wrap width, the same when broken a few bytes at a time,
// and draw them without a fault; cut after a line or two, the last line ends with an ellipsis.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/FontFace.h"
#include "platform/render/RichTextLayout.h"

#ifndef RINGTOWER_DEFAULT_FONT
#define RINGTOWER_DEFAULT_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace {
using Render::RichTextLayout;

const Render::Font* Font(bool bold) {
    static const auto face = Render::FontFace::Open(RINGTOWER_DEFAULT_FONT);
    if (!face) return nullptr;
    static const Render::Font regular(face, 14, false), heavy(face, 14, true);
    return bold ? &heavy : &regular;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the wrap width (0 to 510 pixels), the rest is the text.
    const int wrap = data[0] * 2;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    RichTextLayout::Parsed parsed = RichTextLayout::Parse(text);
    if (parsed.shown.size() > text.size()) std::abort();
    std::size_t at = 0;
    for (const RichTextLayout::Run& r : parsed.runs) {
        if (r.begin < at || r.end <= r.begin || r.end > parsed.shown.size()) std::abort();
        at = r.end;
    }
    const RichTextLayout::Fonts fonts{Font(false), Font(true)};
    if (!fonts.regular || !fonts.bold || parsed.shown.empty()) return 0;
    std::vector<RichTextLayout::Line> lines = RichTextLayout::Break(fonts, parsed, wrap);
    at = 0;
    for (const RichTextLayout::Line& line : lines) {
        if (line.begin < at || line.end < line.begin || line.end > parsed.shown.size()) std::abort();
        at = line.end;
    }
    if (lines.empty() || lines.size() > parsed.shown.size() + 1) std::abort();
    RichTextLayout::Breaker breaker;
    std::vector<RichTextLayout::Line> stepped;
    while (!breaker.Run(fonts, parsed, wrap, stepped, 1 + data[0] % 64)) {}
    if (stepped.size() != lines.size()) std::abort();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (stepped[i].begin != lines[i].begin || stepped[i].end != lines[i].end) std::abort();
    RichTextLayout::Parsed cut = parsed;
    std::vector<RichTextLayout::Line> few;
    if (!RichTextLayout::Breaker().Run(fonts, cut, wrap, few, std::string::npos, 1 + data[0] % 2)) {
        RichTextLayout::EndWithEllipsis(fonts, cut, few, wrap);
        if (few.back().end != cut.shown.size() || cut.shown.size() < 3 ||
            cut.shown.compare(cut.shown.size() - 3, 3, "\u2026") != 0)
            std::abort();
        at = 0;
        for (const RichTextLayout::Run& r : cut.runs) {
            if (r.begin < at || r.end <= r.begin || r.end > cut.shown.size()) std::abort();
            at = r.end;
        }
    }
    // Drawing is slow for large inputs; the layout above is what depends on the bytes.
    if (parsed.shown.size() <= 512) {
        const RichTextLayout::Drawn drawn = RichTextLayout::Render(fonts, parsed, lines, data[0] % 3);
        if (drawn.plain.height != std::max(1, RichTextLayout::Height(fonts, lines.size())) ||
            drawn.plain.rgba.size() != static_cast<std::size_t>(drawn.plain.width) * drawn.plain.height * 4)
            std::abort();
    }
    return 0;
}

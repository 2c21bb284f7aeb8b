// Prints how a fixed table of texts is laid out and drawn (lines, widths, heights, a checksum of
// the pixels), so that two builds can be compared: the web build's cross-check runs this under
// node and natively and wants the same output. Usage: text_layout_table FONT_FILE
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/FontFace.h"
#include "platform/render/Pixels.h"
#include "platform/render/RichTextLayout.h"

namespace {

using Render::RichTextLayout;

// One row of the table. wrap, align and maxLines go unchanged to the layout code, while bold makes
// the regular font bold too, whatever markup the text holds.
struct Case {
    const char* text;
    int size, wrap, align;
    bool bold;
    std::size_t maxLines;  // 0: all; else cut there with an ellipsis
};

// The printed case number is the position in this table, so a row added in the middle renumbers
// those after it; both builds must print from the same table. In the row of broken bytes, the
// space after each escape also ends it, since a hex escape takes every hex digit that follows.
const Case kCases[] = {
    {"Paint every unpainted section of a ring to complete it.", 20, 200, 0, false, 0},
    {"Покрасьте каждый неокрашенный участок кольца, чтобы завершить его.", 20, 220, 1, false, 0},
    {"Βάψτε κάθε άβαφο τμήμα ενός δακτυλίου για να τον ολοκληρώσετε.", 18, 180, 2, false, 0},
    {"彩环塔 关卡 10 点击屏幕发射 获取额外生命! 无法保存进度 宝石不足!", 31, 150, 1, false, 0},
    {"リングをすべて塗ってください。ゲームオーバー", 24, 160, 0, true, 0},
    {"Supercalifragilisticexpialidocious_and_then_some_more_characters", 16, 90, 0, false, 0},
    {"<h2>Heading</h2>\nplain <color=#FF0000>red <b>bold red</b></color> and <color=teal>teal</color> done", 20, 160, 0,
     false, 0},
    {"a very long label that goes on past the lines it may take and is cut", 14, 100, 0, false, 2},
    {"bytes \xff\xfe that are no \xc3 UTF-8 \xe2\x82 and \xf0\x9f\x98\x80 a missing glyph", 20, 120, 0, false, 0},
    {"line one\r\nline two\n\nafter an empty line\n", 22, 0, 0, false, 0},
    {"AVATAR WAVE Tj To Yo", 64, 300, 2, true, 0},
};

// Hashes byte by byte, so order counts, and relies on unsigned arithmetic wrapping at 32 bits. The
// size is not hashed, which is why it is printed beside the sum.
std::uint32_t Checksum(const Render::Pixels& p, std::uint32_t hash = 2166136261u) {
    for (std::uint8_t b : p.rgba) hash = (hash ^ b) * 16777619u;
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: text_layout_table FONT_FILE\n");
        return 2;
    }
    const auto face = Render::FontFace::Open(argv[1]);
    if (!face) {
        std::fprintf(stderr, "text_layout_table: %s is no font\n", argv[1]);
        return 1;
    }
    int index = 0;
    for (const Case& c : kCases) {
        // In a bold case both fonts are bold, so <b> changes nothing there. fonts only points at
        // these two, so they must live until the case is drawn.
        const Render::Font regular(face, c.size, c.bold), bold(face, c.size, true);
        const RichTextLayout::Fonts fonts{&regular, &bold};
        RichTextLayout::Parsed parsed = RichTextLayout::Parse(c.text);
        std::vector<RichTextLayout::Line> lines;
        // Run returns false when maxLines cut the text. The ellipsis goes in before anything is
        // printed, so counts, sizes and pixels all describe the cut text.
        if (!RichTextLayout::Breaker().Run(fonts, parsed, c.wrap, lines, std::string::npos, c.maxLines))
            RichTextLayout::EndWithEllipsis(fonts, parsed, lines, c.wrap);
        std::printf("case %d: size %d wrap %d%s, %zu bytes shown, %zu runs, %zu lines, width %d, height %d\n", index++,
                    c.size, c.wrap, c.bold ? " bold" : "", parsed.shown.size(), parsed.runs.size(), lines.size(),
                    RichTextLayout::Width(fonts, parsed, lines), RichTextLayout::Height(fonts, lines.size()));
        for (const RichTextLayout::Line& line : lines) {
            // begin and end are byte offsets into parsed.shown, not into c.text. The width below
            // is measured in the regular font even where a run is bold, so it can differ from the
            // block's width above.
            const std::string_view shown = std::string_view(parsed.shown).substr(line.begin, line.end - line.begin);
            std::printf("  %zu-%zu width %d: %.*s\n", line.begin, line.end, regular.Width(shown),
                        static_cast<int>(shown.size()), shown.data());
        }
        const RichTextLayout::Drawn drawn = RichTextLayout::Render(fonts, parsed, lines, c.align);
        std::printf("  drawn %dx%d, pixels %08x", drawn.plain.width, drawn.plain.height, Checksum(drawn.plain));
        if (drawn.coloured) std::printf(", coloured %08x", Checksum(*drawn.coloured));
        std::printf("\n");
    }
    return 0;
}

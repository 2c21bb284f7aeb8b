#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/FontFace.h"
#include "platform/render/Pixels.h"
#include "tests/render/TestFont.h"

namespace {

using Render::Font;
using Render::FontFace;

TEST(FontFace, OpensEachFaceOfACollectionAndRefusesWhatIsNoFace) {
    if (!RenderTest::Face()) GTEST_SKIP() << "the CJK font is not installed";
    EXPECT_NE(FontFace::Open(RenderTest::kFontPath, 1), nullptr) << "the collection's second face";
    EXPECT_EQ(FontFace::Open(RenderTest::kFontPath, 2), nullptr) << "it holds two";
    EXPECT_EQ(FontFace::Open(RenderTest::kFontPath, -1), nullptr);
    EXPECT_EQ(FontFace::Open("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(FontFace::FromBytes({}), nullptr);
    const std::string text = "not a font, just some text that is long enough to be read as one";
    EXPECT_EQ(FontFace::FromBytes(std::vector<unsigned char>(text.begin(), text.end())), nullptr);
}

// Line heights are those the labels have always had at these sizes (the em is the pixel size).
TEST(Font, LineMetricsAtPixelSizes) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    struct Case {
        int size, ascent, descent, height, lineSkip;
    } cases[] = {{10, 10, -2, 12, 12}, {20, 19, -4, 24, 24}, {31, 30, -7, 37, 37}, {64, 60, -15, 76, 76}};
    for (const Case& c : cases) {
        const Font font(face, c.size, false);
        EXPECT_EQ(font.ascent(), c.ascent) << c.size;
        EXPECT_EQ(font.descent(), c.descent) << c.size;
        EXPECT_EQ(font.height(), c.height) << c.size;
        EXPECT_EQ(font.lineSkip(), c.lineSkip) << c.size;
    }
}

// What fits a width is the longest run of whole characters whose width is within it, for any
// text: Latin, Cyrillic, CJK, a missing glyph, a control character and bytes that are no UTF-8.
TEST(Font, FitTakesTheLongestPrefixOfWholeCharactersThatWidthAllows) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    for (bool bold : {false, true}) {
        const Font font(face, 20, bold);
        for (std::string_view text : {"AVATAR Wolf", "Привет, мир", "彩环塔 关卡 10", "a\tb\x7f\xff\xc3(\xe2\x82",
                                      "\xf0\x9f\x98\x80 smile", "\xed\xa0\x80 surrogate"}) {
            const int whole = font.Width(text);
            ASSERT_GT(whole, 0) << text;
            for (int width = 0; width <= whole + 2; ++width) {
                const std::size_t fit = font.Fit(text, width);
                ASSERT_LE(fit, text.size());
                EXPECT_LE(font.Width(text.substr(0, fit)), width) << text << " in " << width;
                if (fit == text.size()) {
                    EXPECT_GE(width, whole) << text;
                    continue;
                }
                // One more character no longer fits (its bytes, however many the decoder takes).
                bool next = false;
                for (std::size_t more = fit + 1; more <= text.size() && !next; ++more)
                    if (font.Fit(text.substr(0, more), 1 << 20) == more) {
                        EXPECT_GT(font.Width(text.substr(0, more)), width) << text << " in " << width;
                        next = true;
                    }
            }
        }
    }
}

TEST(Font, BytesThatAreNoCharacterShowTheReplacementAndControlsTakeNoRoom) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    const Font font(face, 20, false);
    EXPECT_EQ(font.Width("\xff"), font.Width("\xef\xbf\xbd"));
    EXPECT_EQ(font.Width("a\xc3"), font.Width("a\xef\xbf\xbd"));                // cut short
    EXPECT_EQ(font.Width("\xc0\xaf"), font.Width("\xef\xbf\xbd\xef\xbf\xbd"));  // overlong: a mark a byte
    EXPECT_EQ(font.Width("x\ty\r\n"), font.Width("xy"));
    EXPECT_EQ(font.Width(""), 0);
    EXPECT_EQ(font.Width("\n"), 0);
}

struct Ink {
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    long total = 0;
    bool otherColour = false;
};
Ink InkOf(const Render::Pixels& p, Render::RenderColor colour) {
    Ink ink;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* px = p.at(x, y);
            if (px[3] == 0) continue;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.total += px[3];
            ink.otherColour =
                ink.otherColour || px[0] != colour.r || px[1] != colour.g || px[2] != colour.b || px[3] > colour.a;
        }
    return ink;
}

// A line's glyphs lie in the box its metrics give (none cut at the top, the bottom or the end),
// in the colour asked for; bold ones take more ink in the same box.
TEST(Font, ALineIsDrawnInsideItsBoxInItsColour) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    const Render::RenderColor colour{10, 200, 30, 180};
    for (int size : {12, 20, 48}) {
        long regularInk = 0;
        for (bool bold : {false, true}) {
            const Font font(face, size, bold);
            for (std::string_view text : {"Åjgy|", "塔关卡", "Щуй"}) {
                // Drawn with a margin all round: any ink outside the box would land in it.
                const int margin = 20, width = font.Width(text);
                Render::Pixels p = Render::Pixels::Blank(width + 2 * margin, font.height() + 2 * margin);
                font.Draw(text, colour, p, margin, margin);
                const Ink ink = InkOf(p, colour);
                ASSERT_GE(ink.bottom, 0) << text << " " << size;
                EXPECT_GE(ink.top, margin) << text << " " << size << (bold ? " bold" : "");
                EXPECT_LT(ink.bottom, margin + font.height()) << text << " " << size << (bold ? " bold" : "");
                EXPECT_GE(ink.left, margin - 1) << text << " " << size << (bold ? " bold" : "");
                EXPECT_LT(ink.right, margin + width) << text << " " << size << (bold ? " bold" : "");
                EXPECT_FALSE(ink.otherColour) << text;
                if (text == "塔关卡") {
                    if (bold)
                        EXPECT_GT(ink.total, regularInk * 11 / 10) << size;
                    else
                        regularInk = ink.total;
                }
            }
        }
    }
}

// Bold strokes are thicker, the advances are not: a bold line is as wide as a regular one, and
// as wide again as the strokes grow.
TEST(Font, BoldKeepsTheAdvances) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    for (int size : {14, 20, 40}) {
        const Font regular(face, size, false), bold(face, size, true);
        const int growth = bold.Width("M") - regular.Width("M");
        EXPECT_GE(growth, 1) << size;
        EXPECT_LE(growth, size / 8 + 1) << size;
        EXPECT_EQ(bold.Width("彩环塔 Wolf"), regular.Width("彩环塔 Wolf") + growth) << size;
    }
}

}  // namespace

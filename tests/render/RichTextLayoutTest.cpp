#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/FontFace.h"
#include "platform/render/RichTextLayout.h"
#include "platform/render/TextCache.h"
#include "tests/render/TestFont.h"

namespace {

// Code points of a UTF-8 text.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(TextCache, TheFontHasEveryCharacterOfTheGamesTexts) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font (Debian package fonts-wqy-microhei) is not installed";
    for (const char* text :
         {"关卡 10", "继续", "加载", "继续?", "游戏结束", "获取额外生命!", "加载中...", "完成关卡 3", "+50"})
        for (char32_t cp : Decode(text))
            EXPECT_TRUE(face->Has(cp)) << text << " U+" << std::hex << static_cast<unsigned>(cp);
}

TEST(TextCache, RichTextTagsAreNotShownButOtherAngleBracketsAre) {
    EXPECT_EQ(Render::TextCache::StripTags("<b>关卡</b> <color=#ff0000>5</color>"), "关卡 5");
    EXPECT_EQ(Render::TextCache::StripTags("<size=40>+</size>50"), "+50");
    EXPECT_EQ(Render::TextCache::StripTags("1 < 2 > 0"), "1 < 2 > 0");
    EXPECT_EQ(Render::TextCache::StripTags("<unknown>"), "<unknown>");
}

TEST(RichTextLayout, ColourTagsBecomeRunsOfTheShownText) {
    using Render::RichTextLayout;
    struct Case {
        const char* text;
        const char* shown;
        // Runs as "begin-end:RRGGBBAA,bold", space-separated.
        const char* runs;
    } cases[] = {
        {"plain <b>bold</b>", "plain bold", "6-10:bold"},
        // Headings are bold, links and lists dropped, any other angle bracket shown.
        {"<h2>Title</h2>x <a>link</a> a < b <3 <ul>", "Titlex link a < b <3 ", "0-5:bold"},
        {"<h1><color=red>Red</color> head</h1>", "Red head", "0-3:ff0000ff,bold 3-8:bold"},
        {"<color=#FF0000>red</color> and <color=#00ff0080>green</color>", "red and green",
         "0-3:ff0000ff 8-13:00ff0080"},
        {"<color='#AAAAFF'>a <color=red>b</color> c</color>", "a b c", "0-2:aaaaffff 2-3:ff0000ff 3-5:aaaaffff"},
        // A value that is no colour keeps the colour around it; a stray closing tag is dropped.
        {"<color=#00F>x</color><color=blue><color=nonsense>y</color></color></color>z", "xyz", "1-2:0000ffff"},
        {"<color=\"white\">open to the end", "open to the end", "0-15:ffffffff"},
        {"1 < 2 > 0 <unknown>", "1 < 2 > 0 <unknown>", ""},
    };
    for (const Case& c : cases) {
        RichTextLayout::Parsed p = RichTextLayout::Parse(c.text);
        EXPECT_EQ(p.shown, c.shown) << c.text;
        std::string runs;
        for (const RichTextLayout::Run& r : p.runs) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%zu-%zu:", runs.empty() ? "" : " ", r.begin, r.end);
            runs += buf;
            if (r.coloured) {
                std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", r.colour.r, r.colour.g, r.colour.b, r.colour.a);
                runs += buf;
            }
            if (r.bold) runs += r.coloured ? ",bold" : "bold";
        }
        EXPECT_EQ(runs, c.runs) << c.text;
    }
}

TEST(RichTextLayout, LinesBreakAtSpacesThenBetweenCharactersAndKeepTheTextsOwnBreaks) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    const Render::Font font(face, 20, false);
    const int one = font.Width("MMMMMMMM");  // the wrap width: eight wide letters
    struct Case {
        const char* text;
        const char* lines;  // joined by '|'
    } cases[] = {
        {"MMMM MMMM MMMM", "MMMM|MMMM|MMMM"},
        {"MMMMMMMMMMMM", "MMMMMMMM|MMMM"},
        {"MM  MM\r\nMM\n\nM", "MM  MM|MM||M"},
        {"trailing\n", "trailing"},
        {"\n", ""},
    };
    for (const Case& c : cases) {
        Render::RichTextLayout::Parsed text;
        text.shown = c.text;
        const std::string& shown = text.shown;
        const std::vector<Render::RichTextLayout::Line> lines =
            Render::RichTextLayout::Break({&font, &font}, text, one);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i)
            joined += (i ? "|" : "") + shown.substr(lines[i].begin, lines[i].end - lines[i].begin);
        EXPECT_EQ(joined, c.lines) << c.text;
    }
}

// Tags are found in one pass whatever the text: a run of unclosed "<", or of "<" all closed by
// one far ">", takes as long as its length (not its length squared, minutes here).
TEST(RichTextLayout, TagsAreFoundInTimeLinearInTheText) {
    for (const std::string& text :
         {std::string(1 << 20, '<'), std::string(1 << 20, '<') + ">", "<" + std::string(1 << 20, '=') + ">x"}) {
        const std::clock_t start = std::clock();
        const Render::RichTextLayout::Parsed parsed = Render::RichTextLayout::Parse(text);
        const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        EXPECT_EQ(parsed.shown, text);
        EXPECT_LT(seconds, 2.0) << text.size();
    }
}

// The lines of a text broken a few bytes at a time, as a long body is over several frames, are
// the lines of the text broken in one go.
TEST(RichTextLayout, BreakingInStepsGivesTheLinesOfBreakingWhole) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    const Render::Font font(face, 20, false), bold(face, 20, true);
    std::string body;
    for (int i = 0; i < 30; ++i)
        body += "<b>Heading " + std::to_string(i) + "</b>\r\nsome words to wrap here and there " +
                std::string(static_cast<std::size_t>(i * 7), 'x') + "\n\n";
    const Render::RichTextLayout::Parsed text = Render::RichTextLayout::Parse(body);
    const Render::RichTextLayout::Fonts fonts{&font, &bold};
    const auto whole = Render::RichTextLayout::Break(fonts, text, 150);
    ASSERT_GT(whole.size(), 90u);
    for (std::size_t step : {1, 7, 100}) {
        Render::RichTextLayout::Breaker breaker;
        std::vector<Render::RichTextLayout::Line> lines;
        int runs = 1;
        for (std::size_t before = 0; !breaker.Run(fonts, text, 150, lines, step); ++runs) {
            ASSERT_GT(breaker.broken(), before) << "a step that gets nowhere";
            before = breaker.broken();
        }
        EXPECT_GT(runs, static_cast<int>(text.shown.size() / (step + 200))) << step;
        ASSERT_EQ(lines.size(), whole.size()) << step;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].begin, whole[i].begin) << step << " line " << i;
            EXPECT_EQ(lines[i].end, whole[i].end) << step << " line " << i;
        }
    }
}

// A text that goes on past the lines it may take ends the last of them with "…", cut so that
// it still fits; its colour runs go on over the ellipsis.
TEST(RichTextLayout, ATextCutAfterItsLinesEndsWithAnEllipsisThatFits) {
    const auto face = RenderTest::Face();
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    const Render::Font font(face, 20, false);
    const int wrap = font.Width("MMMMMMMM");
    struct Case {
        const char* text;
        std::size_t maxLines;
        const char* firstLines;  // the lines kept whole, joined by '|'
    } cases[] = {
        {"MMMM MMMM MMMM", 2, "MMMM"},
        {"MMMMMMMMMMMMMMMMMMMMMMMM", 1, ""},
        {"<color=#FF0000>MM MM MM MM MM MM MM MM</color>", 2, "MM MM MM"},
    };
    for (const Case& c : cases) {
        Render::RichTextLayout::Parsed text = Render::RichTextLayout::Parse(c.text);
        const std::string original = text.shown;
        std::vector<Render::RichTextLayout::Line> lines;
        ASSERT_FALSE(Render::RichTextLayout::Breaker().Run({&font, &font}, text, wrap, lines, 1000, c.maxLines))
            << c.text;
        Render::RichTextLayout::EndWithEllipsis({&font, &font}, text, lines, wrap);
        ASSERT_EQ(lines.size(), c.maxLines) << c.text;
        std::string joined;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            joined += (i ? "|" : "") + text.shown.substr(lines[i].begin, lines[i].end - lines[i].begin);
        EXPECT_EQ(joined, c.firstLines) << c.text;
        const std::string last = text.shown.substr(lines.back().begin);
        ASSERT_GT(last.size(), 3u) << c.text;
        EXPECT_EQ(last.substr(last.size() - 3), "\u2026") << c.text;
        EXPECT_EQ(original.substr(lines.back().begin, last.size() - 3), last.substr(0, last.size() - 3)) << c.text;
        EXPECT_LE(font.Width(last), wrap) << c.text;
        EXPECT_EQ(lines.back().end, text.shown.size());
        if (!text.runs.empty()) {
            EXPECT_EQ(text.runs.back().end, text.shown.size()) << c.text;
        }
    }
}

// A long text is laid out a stretch a frame: measuring and drawing share the layout, its first

}  // namespace

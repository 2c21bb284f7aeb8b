#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/render/SdlRenderDevice.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Text.h"
#include "platform/render/Font.h"
#include "platform/render/FontFace.h"
#include "platform/render/RichTextLayout.h"
#include "platform/render/TextCache.h"
#include "tests/desktop/support/SoftwareTarget.h"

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
    const auto face = Render::FontFace::Open(DesktopTest::kLabelFont);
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

TEST(TextCache, AMeasureIsAsTallAsTheTextureDrawnInTheSameStyle) {
    DesktopTest::SoftwareTarget screen(64, 64, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_TRUE(screen.ok());
    SDL_Renderer* renderer = screen.renderer();
    Desktop::SdlRenderDevice device(renderer);
    {
        Render::TextCache cache(&device, DesktopTest::kLabelFont);
        if (!cache.ready()) GTEST_SKIP() << "the CJK font is not installed";
        struct Case {
            const char* text;
            int wrap;
        } cases[] = {
            {"one line", 400},
            {"a line long enough to be wrapped at least twice at this narrow width", 120},
            {"breaks\nof its own\n\nand an empty line", 400},
            {"<color=#000000>帮助中心的文章</color> 打开后 可以阅读全文 帮助中心的文章", 90},
            {"一个没有空格的很长的中文句子一个没有空格的很长的中文句子", 100},
            {"broken \xff\xfe bytes \xc3 and a cut-off \xe5\xb8", 80},
        };
        Engine::Scene scene;
        for (const Case& c : cases) {
            auto& label = scene.CreateObject("Label").AddComponent<Engine::Text>();
            label.SetText(c.text);
            const Render::TextCache::Style style{20, c.wrap, false, 0};
            const int measured = cache.Height(label, style, 1);
            EXPECT_GT(measured, 0) << c.text;
            EXPECT_EQ(measured, cache.Get(label, style, 1).height) << c.text;
            // Once drawn, the measure is read off the texture: nothing more is rasterised.
            const std::uint64_t before = cache.measured();
            EXPECT_EQ(cache.Height(label, style, 2), measured) << c.text;
            EXPECT_EQ(cache.measured(), before);
        }
    }
}

TEST(TextCache, TextTallerThanABandIsMadeBandByBandAsDrawnAndLooksTheSame) {
    // The whole label is 40 lines; drawn in bands of at most 100 rows, and drawn whole (with no
    // texture limit a band holds 2048 rows), on a target as tall as the label.
    DesktopTest::SoftwareTarget screen(300, 1400, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen.ok());
    SDL_Surface* target = screen.surface();
    SDL_Renderer* renderer = screen.renderer();
    Desktop::SdlRenderDevice device(renderer);
    {
        Render::TextCache banded(&device, DesktopTest::kLabelFont);
        Render::TextCache whole(&device, DesktopTest::kLabelFont);
        if (!banded.ready()) GTEST_SKIP() << "the CJK font is not installed";
        banded.SetMaxTextureHeight(100);
        whole.SetMaxTextureHeight(0);
        Engine::Scene scene;
        auto& label = scene.CreateObject("Label").AddComponent<Engine::Text>();
        label.supportRichText = true;
        std::string body;
        for (int i = 0; i < 40; ++i) body += "line <color=#FF0000>" + std::to_string(i) + "</color> of text\n";
        label.SetText(body);
        const Render::TextCache::Style style{20, 300, false, 1};
        const int height = banded.Height(label, style, 1);
        const Render::TextCache::Rendered t = banded.Get(label, style, 1);
        const Render::TextCache::Rendered one = whole.Get(label, style, 1);
        ASSERT_GT(t.height, 800);
        ASSERT_LE(t.height, target->h);
        EXPECT_EQ(t.height, height);
        EXPECT_EQ(t.texture, nullptr);
        EXPECT_EQ(banded.bandsHeld(), 0u) << "nothing is drawn before it is asked for";
        ASSERT_GT(t.bandHeight, 0);
        EXPECT_LE(t.bandHeight, 100);
        ASSERT_EQ(t.bands, (t.height + t.bandHeight - 1) / t.bandHeight);
        ASSERT_EQ(one.bands, 0);
        ASSERT_NE(one.texture, nullptr);
        ASSERT_NE(one.coloured, nullptr);

        // Stacked, the bands give the pixels of the label drawn whole.
        auto read = [&](auto draw) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            draw();
            SDL_RenderPresent(renderer);
            const auto* pixels = static_cast<const Uint32*>(target->pixels);
            return std::vector<Uint32>(pixels, pixels + target->h * target->pitch / 4);
        };
        int rows = 0;
        const std::vector<Uint32> stacked = read([&] {
            for (int i = 0; i < t.bands; ++i) {
                const Render::TextCache::BandTextures band = banded.Band(label, i, 1);
                ASSERT_NE(band.plain, nullptr);
                ASSERT_NE(band.coloured, nullptr);
                int w = 0, h = 0;
                ASSERT_EQ(SDL_QueryTexture(Desktop::SdlRenderDevice::Native(band.plain), nullptr, nullptr, &w, &h), 0);
                EXPECT_EQ(w, t.width);
                EXPECT_EQ(h, std::min(t.bandHeight, t.height - i * t.bandHeight));
                rows += h;
                const SDL_Rect to{0, i * t.bandHeight, w, h};
                SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(band.plain), nullptr, &to);
                SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(band.coloured), nullptr, &to);
            }
        });
        EXPECT_EQ(rows, t.height);
        // Bands are as wide as the wrap width, the whole label as its widest line; the window
        // centres either in the label's rectangle (as wide as the wrap width), as here.
        EXPECT_EQ(t.width, 300);
        const std::vector<Uint32> drawnWhole = read([&] {
            const SDL_Rect to{(t.width - one.width) / 2, 0, one.width, one.height};
            SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(one.texture), nullptr, &to);
            SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(one.coloured), nullptr, &to);
        });
        const Uint32 black = stacked.front();
        EXPECT_GT(std::count_if(stacked.begin(), stacked.end(), [&](Uint32 p) { return p != black; }), 2000);
        EXPECT_TRUE(stacked == drawnWhole);

        // Asked again, a band is not made again; bands not drawn for a while go, the label stays.
        const std::uint64_t renders = banded.renders();
        const Render::TextCache::BandTextures first = banded.Band(label, 0, 2);
        EXPECT_EQ(banded.renders(), renders);
        for (std::uint64_t frame = 3; frame < 400; ++frame) {
            banded.Get(label, style, frame);
            banded.Band(label, 0, frame);
            banded.Sweep(frame, 120);
        }
        EXPECT_EQ(banded.bandsHeld(), 1u);
        EXPECT_EQ(banded.Band(label, 0, 400).plain, first.plain);
        EXPECT_EQ(banded.Band(label, t.bands, 400).plain, nullptr);
    }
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

TEST(TextCache, SpansInColourTagsAreDrawnInTheirColoursAndTheRestInTheLabelsOwn) {
    DesktopTest::SoftwareTarget screen(600, 80, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen.ok());
    SDL_Surface* target = screen.surface();
    SDL_Renderer* renderer = screen.renderer();
    Desktop::SdlRenderDevice device(renderer);
    {
        Render::TextCache cache(&device, DesktopTest::kLabelFont);
        if (!cache.ready()) GTEST_SKIP() << "the CJK font is not installed";
        Engine::Scene scene;
        auto& label = scene.CreateObject("Label").AddComponent<Engine::Text>();
        label.SetText("<color=#FF0000>MMMM</color> MMMM <color=#0000FF>MMMM</color>");
        const Render::TextCache::Style style{30, 600, true, 0};
        Render::TextCache::Rendered t = cache.Get(label, style, 1);
        ASSERT_NE(t.texture, nullptr);
        ASSERT_NE(t.coloured, nullptr);
        EXPECT_EQ(cache.Height(label, style, 2), t.height);

        // Each layer drawn alone on black: which colours lie in which third of the text.
        struct Counts {
            int red = 0, blue = 0, white = 0;
        };
        auto draw = [&](Render::RenderTexture* layer, int third) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_Rect to{0, 0, t.width, t.height};
            SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(layer), nullptr, &to);
            SDL_RenderPresent(renderer);
            Counts c;
            for (int y = 0; y < std::min(t.height, target->h); ++y)
                for (int x = t.width * third / 3; x < t.width * (third + 1) / 3; ++x) {
                    Uint8 r, g, b;
                    SDL_GetRGB(static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x], target->format, &r, &g,
                               &b);
                    c.red += r > 150 && g < 60 && b < 60;
                    c.blue += b > 150 && r < 60 && g < 60;
                    c.white += r > 150 && g > 150 && b > 150;
                }
            return c;
        };
        Counts left = draw(t.coloured, 0), middle = draw(t.coloured, 1), right = draw(t.coloured, 2);
        EXPECT_GT(left.red, 50);
        EXPECT_EQ(left.blue + middle.red + middle.blue + right.red, 0);
        EXPECT_GT(right.blue, 50);
        EXPECT_GT(draw(t.texture, 1).white, 50);
        EXPECT_EQ(draw(t.texture, 0).white + draw(t.texture, 2).white, 0);
    }
}

TEST(RichTextLayout, LinesBreakAtSpacesThenBetweenCharactersAndKeepTheTextsOwnBreaks) {
    const auto face = Render::FontFace::Open(DesktopTest::kLabelFont);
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
    const auto face = Render::FontFace::Open(DesktopTest::kLabelFont);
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
    const auto face = Render::FontFace::Open(DesktopTest::kLabelFont);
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
// band can be drawn at once, and it ends as tall as the text broken in one go.
TEST(TextCache, ALongTextIsLaidOutOverSeveralFramesToItsWholeHeight) {
    DesktopTest::SoftwareTarget screen(64, 64, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen.ok());
    Desktop::SdlRenderDevice device(screen.renderer());
    {
        Render::TextCache cache(&device, DesktopTest::kLabelFont);
        if (!cache.ready()) GTEST_SKIP() << "the CJK font is not installed";
        const Render::Font font(Render::FontFace::Open(DesktopTest::kLabelFont), 20, false);
        std::string body;
        while (body.size() < (200u << 10)) body += "some words of a long article to wrap\n";
        Engine::Scene scene;
        auto& label = scene.CreateObject("Label").AddComponent<Engine::Text>();
        label.SetText(body);
        const Render::TextCache::Style style{20, 300, false, 0};
        const Render::RichTextLayout::Parsed parsed = Render::RichTextLayout::Parse(body);
        const int whole = Render::RichTextLayout::Height(
            {&font, &font}, Render::RichTextLayout::Break({&font, &font}, parsed, 300).size());

        const std::uint64_t layouts = cache.measured();
        int frames = 0;
        for (std::uint64_t frame = 1; frame < 100; ++frame) {
            const int measured = cache.Height(label, style, frame);
            const Render::TextCache::Rendered t = cache.Get(label, style, frame);
            EXPECT_EQ(t.height, measured);
            EXPECT_EQ(t.texture, nullptr);
            ASSERT_GT(t.bands, 0);
            if (frame == 1) {
                EXPECT_NE(cache.Band(label, 0, frame).plain, nullptr) << "the top shows at once";
                EXPECT_EQ(cache.Band(label, t.bands - 1, frame).plain, nullptr) << "the end is not laid out yet";
            }
            frames = static_cast<int>(frame);
            if (measured == whole) break;
        }
        EXPECT_EQ(cache.Height(label, style, 100), whole);
        EXPECT_GT(frames, 4);
        EXPECT_LT(frames, 20);
        EXPECT_EQ(cache.measured(), layouts + 1);
    }
}

// An Ellipsis label a mebibyte long shows the lines its height holds, not a band of thousands.
TEST(TextCache, AnEllipsisLabelShowsOnlyTheLinesItsHeightHolds) {
    DesktopTest::SoftwareTarget screen(64, 64, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen.ok());
    Desktop::SdlRenderDevice device(screen.renderer());
    {
        Render::TextCache cache(&device, DesktopTest::kLabelFont);
        if (!cache.ready()) GTEST_SKIP() << "the CJK font is not installed";
        Engine::Scene scene;
        auto& label = scene.CreateObject("Label").AddComponent<Engine::Text>();
        label.SetText(std::string(1 << 20, 'T'));
        label.fontSize = 20;
        label.overflow = Engine::Text::Overflow::Ellipsis;
        const Render::TextCache::Style style = Render::TextCache::StyleFor(label, 300, 50, 1);
        const Render::TextCache::Rendered t = cache.Get(label, style, 1);
        EXPECT_NE(t.texture, nullptr);
        EXPECT_GT(t.height, 20);
        EXPECT_LE(t.height, 50);
        EXPECT_EQ(cache.Height(label, style, 1), t.height);
        // Its height is its own: a shorter element holds fewer lines.
        EXPECT_LT(cache.Get(label, Render::TextCache::StyleFor(label, 300, 30, 1), 2).height, t.height);
    }
}

TEST(TextCache, ArticleHeadingsAndLinksAreMarkupNotText) {
    DesktopTest::SoftwareTarget screen(64, 64, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen.ok());
    SDL_Renderer* renderer = screen.renderer();
    Desktop::SdlRenderDevice device(renderer);
    {
        Render::TextCache cache(&device, DesktopTest::kLabelFont);
        if (!cache.ready()) GTEST_SKIP() << "the CJK font is not installed";
        const auto face = Render::FontFace::Open(DesktopTest::kLabelFont);
        const Render::Font font(face, 20, false), bold(face, 20, true);
        const int expected = bold.Width("Title") + font.Width("x link a < b");
        const int allPlain = font.Width("Titlex link a < b");
        Engine::Scene scene;
        auto& label = scene.CreateObject("Label").AddComponent<Engine::Text>();
        label.SetText("<h2>Title</h2>x <a>link</a> a < b");
        Render::TextCache::Rendered t = cache.Get(label, {20, 1000, false, 0}, 1);
        ASSERT_NE(t.texture, nullptr);
        // The tags' glyphs would add a few dozen pixels; kerning across the bold edge may take one.
        EXPECT_NEAR(t.width, expected, 1);
        EXPECT_GT(expected, allPlain) << "the title is drawn bold";
    }
}

}  // namespace

/*
 * Draws labels through the text cache into an in-memory SDL surface and checks the sizes, layers
 * and pixels that come back. A label and a style go in with a frame number; Height measures, Get
 * hands out either one texture pair or a count of bands, and Band then draws a single slice of a
 * tall label. Several tests ask for Height before Get, since afterwards the height comes from what
 * was already made. Frame numbers are written by hand and rise within a test, so ageing and layout
 * spread over frames need no real clock.
 */
#include <algorithm>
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

TEST(TextCache, AMeasureIsAsTallAsTheTextureDrawnInTheSameStyle) {
    DesktopTest::SoftwareTarget screen(64, 64, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_TRUE(screen.ok());
    SDL_Renderer* renderer = screen.renderer();
    Desktop::SdlRenderDevice device(renderer);
    {
        // The cache sits in an inner block, so it is gone before the device and the renderer it
        // draws with.
        Render::TextCache cache(&device, DesktopTest::kLabelFont);
        if (!cache.ready()) GTEST_SKIP() << "the CJK font is not installed";
        // The texts cover a single line, wrapping at spaces, explicit breaks with an empty line,
        // colour tags between Chinese and spaces, and a sentence with no space to break at. The
        // last holds bytes that are not UTF-8: FF and FE never occur in it, C3 lacks its second
        // byte, and E5 B8 is two bytes of a three-byte character.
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
            // Height must come first. After Get it would be read off the texture, and comparing
            // the two would prove nothing about the measuring.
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
        // Two caches share the device and the label but not their limits, so the same text can be
        // had in bands from one and in one piece from the other.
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
        // More than 800 rows in bands of at most 100 means at least nine bands, so the stacking
        // below crosses many seams. The label must also fit the target, or its last rows would be
        // cut off and never compared.
        ASSERT_GT(t.height, 800);
        ASSERT_LE(t.height, target->h);
        EXPECT_EQ(t.height, height);
        EXPECT_EQ(t.texture, nullptr);
        EXPECT_EQ(banded.bandsHeld(), 0u) << "nothing is drawn before it is asked for";
        // Checked before the division below, which needs a band height above zero.
        ASSERT_GT(t.bandHeight, 0);
        EXPECT_LE(t.bandHeight, 100);
        // The division rounds up so that a remainder gets its own band: 950 rows in bands of 100
        // give (950 + 99) / 100 = 10 bands.
        ASSERT_EQ(t.bands, (t.height + t.bandHeight - 1) / t.bandHeight);
        ASSERT_EQ(one.bands, 0);
        ASSERT_NE(one.texture, nullptr);
        ASSERT_NE(one.coloured, nullptr);

        // Stacked, the bands give the pixels of the label drawn whole.
        auto read = [&](auto draw) {
            // Both pictures start from the same opaque black, so nothing of the first drawing is
            // left in the second.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            draw();
            // SDL may queue draw calls; presenting carries them out, so the surface holds the
            // finished picture before its pixels are copied.
            SDL_RenderPresent(renderer);
            const auto* pixels = static_cast<const Uint32*>(target->pixels);
            // The pitch counts bytes and a pixel takes four, so height times pitch over 4 is the
            // number of pixels. With a pitch of 1200 that is 1400 * 1200 / 4 = 420000.
            return std::vector<Uint32>(pixels, pixels + target->h * target->pitch / 4);
        };
        int rows = 0;
        const std::vector<Uint32> stacked = read([&] {
            for (int i = 0; i < t.bands; ++i) {
                const Render::TextCache::BandTextures band = banded.Band(label, i, 1);
                // A failed ASSERT here leaves only the lambda, not the test. The rows not yet
                // added then make the sum after the loop fall short of the label's height.
                ASSERT_NE(band.plain, nullptr);
                ASSERT_NE(band.coloured, nullptr);
                int w = 0, h = 0;
                ASSERT_EQ(SDL_QueryTexture(Desktop::SdlRenderDevice::Native(band.plain), nullptr, nullptr, &w, &h), 0);
                EXPECT_EQ(w, t.width);
                // The last band holds only what is left: with 950 rows in bands of 100, band 9 has
                // min(100, 950 - 900) = 50.
                EXPECT_EQ(h, std::min(t.bandHeight, t.height - i * t.bandHeight));
                rows += h;
                const SDL_Rect to{0, i * t.bandHeight, w, h};
                // Both layers of a band go to the same place, one over the other: the untagged
                // text in the first, the tagged numbers in the second.
                SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(band.plain), nullptr, &to);
                SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(band.coloured), nullptr, &to);
            }
        });
        EXPECT_EQ(rows, t.height);
        // Bands are as wide as the wrap width, the whole label as its widest line; the window
        // centres either in the label's rectangle (as wide as the wrap width), as here.
        EXPECT_EQ(t.width, 300);
        const std::vector<Uint32> drawnWhole = read([&] {
            // A whole label 200 wide would start at (300 - 200) / 2 = 50. Without this shift the
            // two pictures would differ by the empty margin alone.
            const SDL_Rect to{(t.width - one.width) / 2, 0, one.width, one.height};
            SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(one.texture), nullptr, &to);
            SDL_RenderCopy(renderer, Desktop::SdlRenderDevice::Native(one.coloured), nullptr, &to);
        });
        // The top left pixel is taken as the background. Counting the pixels that differ from it
        // keeps two empty pictures from passing as equal.
        const Uint32 black = stacked.front();
        EXPECT_GT(std::count_if(stacked.begin(), stacked.end(), [&](Uint32 p) { return p != black; }), 2000);
        EXPECT_TRUE(stacked == drawnWhole);

        // Asked again, a band is not made again; bands not drawn for a while go, the label stays.
        const std::uint64_t renders = banded.renders();
        const Render::TextCache::BandTextures first = banded.Band(label, 0, 2);
        EXPECT_EQ(banded.renders(), renders);
        // The label and band 0 are asked for before the sweep on every frame, while the other
        // bands were last used on frame 1. The loop runs to frame 399, far beyond the 120 frames
        // given to Sweep, so band 0 alone may remain.
        for (std::uint64_t frame = 3; frame < 400; ++frame) {
            banded.Get(label, style, frame);
            banded.Band(label, 0, frame);
            banded.Sweep(frame, 120);
        }
        EXPECT_EQ(banded.bandsHeld(), 1u);
        // The same texture pointer as on frame 2 shows that the sweeps left band 0 in place.
        EXPECT_EQ(banded.Band(label, 0, 400).plain, first.plain);
        // Valid bands run from 0 to bands - 1; the index one past the end gives a null texture.
        EXPECT_EQ(banded.Band(label, t.bands, 400).plain, nullptr);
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
        // Three equal words with a space between them put the borders of the thirds inside the
        // spaces. With M and s as the widths of a letter and a space, the line is 12M + 2s wide
        // and the first border lies at 4M + 2s/3, after the red word and before the middle one.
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
            // Rows stop at the surface's own height, as a taller texture would lead the read past
            // its pixels. Columns are split by whole-number division without gap or overlap: a
            // width of 301 gives 0 to 99, 100 to 199 and 200 to 300.
            for (int y = 0; y < std::min(t.height, target->h); ++y)
                for (int x = t.width * third / 3; x < t.width * (third + 1) / 3; ++x) {
                    Uint8 r, g, b;
                    SDL_GetRGB(static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x], target->format, &r, &g,
                               &b);
                    // Each comparison adds 0 or 1. The wide gap between 60 and 150 leaves out the
                    // dim edges of glyphs: (200, 0, 0) counts as red, (100, 0, 0) as nothing.
                    c.red += r > 150 && g < 60 && b < 60;
                    c.blue += b > 150 && r < 60 && g < 60;
                    c.white += r > 150 && g > 150 && b > 150;
                }
            return c;
        };
        Counts left = draw(t.coloured, 0), middle = draw(t.coloured, 1), right = draw(t.coloured, 2);
        EXPECT_GT(left.red, 50);
        // Counts cannot be negative, so a sum of zero means each of the four is zero.
        EXPECT_EQ(left.blue + middle.red + middle.blue + right.red, 0);
        EXPECT_GT(right.blue, 50);
        // The untagged layer is the counterpart: it has glyphs in the middle third and leaves the
        // places of the tagged words empty.
        EXPECT_GT(draw(t.texture, 1).white, 50);
        EXPECT_EQ(draw(t.texture, 0).white + draw(t.texture, 2).white, 0);
    }
}

// band can be drawn at once, and it ends as tall as the text broken in one go.
TEST(TextCache, ALongTextIsLaidOutOverSeveralFramesToItsWholeHeight) {
    DesktopTest::SoftwareTarget screen(64, 64, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen.ok());
    Desktop::SdlRenderDevice device(screen.renderer());
    {
        Render::TextCache cache(&device, DesktopTest::kLabelFont);
        if (!cache.ready()) GTEST_SKIP() << "the CJK font is not installed";
        // The expected height is worked out with the layout functions directly, in one go and
        // without the cache, so the cache is not checked against itself.
        const Render::Font font(Render::FontFace::Open(DesktopTest::kLabelFont), 20, false);
        // Each piece is 37 bytes and ends its own line, so reaching 200 KiB takes 5536 pieces, and
        // at least as many lines.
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
        // The upper bound ends the test even if the height never settles. Within a frame Height
        // and Get must agree, though the height may change from one frame to the next.
        for (std::uint64_t frame = 1; frame < 100; ++frame) {
            const int measured = cache.Height(label, style, frame);
            const Render::TextCache::Rendered t = cache.Get(label, style, frame);
            EXPECT_EQ(t.height, measured);
            EXPECT_EQ(t.texture, nullptr);
            ASSERT_GT(t.bands, 0);
            if (frame == 1) {
                EXPECT_NE(cache.Band(label, 0, frame).plain, nullptr) << "the top shows at once";
                // On the first frame the band count already reaches past the laid out part, so the
                // last band exists as a number but has no texture yet.
                EXPECT_EQ(cache.Band(label, t.bands - 1, frame).plain, nullptr) << "the end is not laid out yet";
            }
            frames = static_cast<int>(frame);
            if (measured == whole) break;
        }
        EXPECT_EQ(cache.Height(label, style, 100), whole);
        // Five frames or more show that the work really is split; fewer than twenty keep the wait
        // short, under a third of a second at 60 frames a second.
        EXPECT_GT(frames, 4);
        EXPECT_LT(frames, 20);
        // All the steps together count as one measuring, so a layout begun again on each frame
        // would show here.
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
        // There is no space in the text, so lines can only be broken inside the one long word.
        label.SetText(std::string(1 << 20, 'T'));
        label.fontSize = 20;
        label.overflow = Engine::Text::Overflow::Ellipsis;
        // The label's size and overflow are set before this call, since the style is made from the
        // label as it is now.
        const Render::TextCache::Style style = Render::TextCache::StyleFor(label, 300, 50, 1);
        const Render::TextCache::Rendered t = cache.Get(label, style, 1);
        EXPECT_NE(t.texture, nullptr);
        EXPECT_GT(t.height, 20);
        EXPECT_LE(t.height, 50);
        // Rendered is held by value, so t keeps the first height while the same label is asked for
        // in a second style.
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
        // The width is the sum of a bold and a regular run with the tags left out. The lone < in
        // "a < b" opens no tag and counts as text.
        const int expected = bold.Width("Title") + font.Width("x link a < b");
        const int allPlain = font.Width("Titlex link a < b");
        Engine::Scene scene;
        auto& label = scene.CreateObject("Label").AddComponent<Engine::Text>();
        label.SetText("<h2>Title</h2>x <a>link</a> a < b");
        // A wrap width of 1000 keeps the text on one line, so the texture's width is that of the
        // whole text.
        Render::TextCache::Rendered t = cache.Get(label, {20, 1000, false, 0}, 1);
        ASSERT_NE(t.texture, nullptr);
        // The tags' glyphs would add a few dozen pixels; kerning across the bold edge may take one.
        EXPECT_NEAR(t.width, expected, 1);
        EXPECT_GT(expected, allPlain) << "the title is drawn bold";
    }
}

}  // namespace

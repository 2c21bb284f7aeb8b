#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/desktop/RunWindow.h"
#include "platform/desktop/window/SdlWindow.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/render/Font.h"
#include "platform/render/FontFace.h"
#include "platform/render/RichTextLayout.h"
#include "tests/desktop/support/PngImage.h"
#include "tests/desktop/support/XvfbDisplay.h"

#ifndef RINGTOWER_DEFAULT_FONT
#define RINGTOWER_DEFAULT_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace {

using DesktopTest::PngImage;

// The window's 540 x 960 pixels show a canvas laid out for 1080 x 1920: half a pixel per unit.
class ScrollClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display_.ok()) GTEST_SKIP() << display_.reason();
        dir_ =
            std::filesystem::temp_directory_path() / ("scroll-clip-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        canvas_ = &scene_.CreateObject("Canvas");
        canvas_->AddComponent<Engine::Canvas>();
        canvas_->AddComponent<Engine::CanvasScaler>();
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    Engine::RectTransform& Element(const char* name, Engine::GameObject& parent) {
        return scene_.CreateObject(name, &parent).AddComponent<Engine::RectTransform>();
    }
    PngImage Run(int frames, Desktop::FrameHooks hooks = {}, int windowWidth = 540, int windowHeight = 960) {
        Desktop::DesktopOptions o;
        o.windowWidth = windowWidth;
        o.windowHeight = windowHeight;
        o.frames = frames;
        o.screenshotPath = (dir_ / "shot.png").string();
        o.fixedStep = 1.0 / 60.0;
        o.audio = false;
        std::ostringstream stats;
        o.stats = true;
        o.statsOut = &stats;
        EXPECT_EQ(Desktop::RunWindow(scene_, o, std::move(hooks)), 0);
        stats_ = stats.str();
        PngImage img;
        EXPECT_TRUE(img.Load(o.screenshotPath)) << o.screenshotPath;
        return img;
    }

    // Labels drawn into textures in the last run (each band of a long body counts once).
    int LabelRenders() const {
        const auto at = stats_.find("labels drawn into textures: ");
        return at == std::string::npos ? -1 : std::atoi(stats_.c_str() + at + 28);
    }

    DesktopTest::XvfbDisplay display_;
    std::string stats_;
    std::filesystem::path dir_;
    Engine::Scene scene_;
    Engine::GameObject* canvas_ = nullptr;
};

TEST_F(ScrollClipTest, ContentScrolledPastTheViewportShowsOnlyInsideIt) {
    // The viewport covers pixels x 54..486, y 240..720 (from the top); its red content is 3000
    // units tall and 400 wider, scrolled down by 500, so it reaches past every edge of the window.
    auto& viewport = Element("Viewport", *canvas_);
    viewport.SetAnchors({0.1f, 0.25f}, {0.9f, 0.75f});
    viewport.sizeDelta = {0, 0};
    viewport.gameObject().AddComponent<Engine::RectMask>();
    auto& scroll = viewport.gameObject().AddComponent<Engine::ScrollRect>();
    auto& content = Element("Content", viewport.gameObject());
    content.SetAnchors({0, 1}, {1, 1});
    content.pivot = {0, 1};
    content.sizeDelta = {400, 3000};
    scroll.content = &content;
    auto& red = Element("Red", content.gameObject());
    red.Stretch();
    red.gameObject().AddComponent<Engine::Image>().color = {1, 0, 0, 1};
    // Drawn after the masked area and over its top: the clip must be lifted again for it.
    auto& bar = Element("Bar", *canvas_);
    bar.SetAnchors({0, 0.7f}, {1, 1});
    bar.sizeDelta = {0, 0};
    bar.gameObject().AddComponent<Engine::Image>().color = {0, 0.8f, 0, 1};

    Desktop::FrameHooks hooks;
    hooks.afterFrame = [&](std::int64_t frame) {
        if (frame == 1) scroll.ScrollBy(500);
        return true;
    };
    PngImage img = Run(3, hooks);
    ASSERT_EQ(img.width(), 540);
    EXPECT_FLOAT_EQ(scroll.offset(), 500);
    // The bar covers rows 0..288; the viewport shows red below it down to 720.
    EXPECT_EQ(img.Count(0, 0, 540, 288, PngImage::Greenish), 540 * 288);
    EXPECT_EQ(img.Count(54, 288, 486, 720, PngImage::Reddish), 432 * 432);
    EXPECT_EQ(img.Count(PngImage::Reddish), 432 * 432);

    // In a square window the picture is scaled by 800/960 between bars 175 pixels wide: the
    // viewport lies at x 220..580, y 200..600, the bar over rows 0..240.
    img = Run(3, {}, 800, 800);
    ASSERT_EQ(img.width(), 800);
    EXPECT_EQ(img.Count(176, 0, 624, 239, PngImage::Greenish), 448 * 239);
    const int inside = img.Count(220, 240, 580, 600, PngImage::Reddish);
    EXPECT_GE(inside, 358 * 358);
    EXPECT_EQ(img.Count(PngImage::Reddish), inside);
}

TEST_F(ScrollClipTest, AWrappedLabelIsLaidOutAsTallAsItsDrawnLines) {
    // A holder 800 units wide under the top edge, as tall as its label needs; the label is inset
    // by 24 units left and right and 6 top and bottom. Full-width characters: the headless
    // estimate (half a font size per character) would give it half the lines it draws.
    auto& holder = Element("Holder", *canvas_);
    holder.SetAnchors({0.5f, 1}, {0.5f, 1});
    holder.pivot = {0.5f, 1};
    holder.anchoredPosition = {0, -100};
    holder.sizeDelta = {800, 0};
    holder.gameObject().AddComponent<Engine::Image>().color = {0, 0, 0.3f, 1};
    holder.gameObject().AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& label = Element("Label", holder.gameObject());
    label.Stretch();
    label.sizeDelta = {-48, -12};
    auto& text = label.gameObject().AddComponent<Engine::Text>();
    text.fontSize = 40;
    text.raycastTarget = false;
    std::string body;
    for (int i = 0; i < 12; ++i) body += "帮助中心的文章 打开后 可以阅读全文 ";
    text.SetText(body);

    float height = 0;
    Desktop::FrameHooks hooks;
    hooks.afterFrame = [&](std::int64_t) {
        height = holder.rect().height;
        return true;
    };
    PngImage img = Run(4, hooks);
    ASSERT_EQ(img.width(), 540);
    const auto face = Render::FontFace::Open(RINGTOWER_DEFAULT_FONT);
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    const int lineSkip = Render::Font(face, 20, false).lineSkip();

    // Rows of the label's white ink, and runs of them (the drawn lines).
    const int labelTop = 50 + 3;
    const int labelBottom = 50 + static_cast<int>((height - 6) / 2);
    int first = -1, last = -1, lines = 0;
    bool inLine = false;
    for (int y = 0; y < img.height(); ++y) {
        const bool ink = img.Count(70, y, 470, y + 1, PngImage::Whitish) > 0;
        if (ink && first < 0) first = y;
        if (ink) last = y;
        if (ink && !inLine) ++lines;
        inLine = ink;
    }
    ASSERT_GE(lines, 4) << "the body should wrap";
    EXPECT_GE(first, labelTop);
    // The last line ends inside the label, and no empty line is left under it.
    EXPECT_LE(last, labelBottom);
    EXPECT_GT(last, labelBottom - lineSkip / 2);
    EXPECT_NEAR(labelBottom - labelTop, lines * lineSkip, lineSkip / 2) << "height " << height;
}

TEST_F(ScrollClipTest, ABodyTallerThanTheLargestTextureIsDrawnWholeAndLaidOutAtItsHeight) {
    int limit = 0;
    {
        Desktop::SdlWindow probe("probe", 64, 64, false);
        SDL_RendererInfo info{};
        if (probe.ok() && SDL_GetRendererInfo(probe.renderer(), &info) == 0) limit = info.max_texture_height;
    }
    if (limit <= 0 || limit > 32768) GTEST_SKIP() << "the renderer's texture height limit is " << limit;
    const auto face = Render::FontFace::Open(RINGTOWER_DEFAULT_FONT);
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    const int lineSkip = Render::Font(face, 20, false).lineSkip();

    // A full-screen masked scroll area whose content is the body itself: one line per row,
    // enough rows to reach well past the limit.
    auto& viewport = Element("Viewport", *canvas_);
    viewport.Stretch();
    viewport.gameObject().AddComponent<Engine::RectMask>();
    auto& scroll = viewport.gameObject().AddComponent<Engine::ScrollRect>();
    auto& body = Element("Body", viewport.gameObject());
    body.SetAnchors({0, 1}, {1, 1});
    body.pivot = {0, 1};
    body.sizeDelta = {0, 0};
    body.gameObject().AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &body;
    auto& label = Element("Label", body.gameObject());
    label.Stretch();
    label.sizeDelta = {-48, -12};
    auto& text = label.gameObject().AddComponent<Engine::Text>();
    text.fontSize = 40;
    std::string lines;
    const int count = limit / lineSkip + 200;
    for (int i = 0; i < count; ++i) lines += "第 " + std::to_string(i) + " 行 帮助中心的文章\n";
    text.SetText(lines);

    // Rows (from the top of the window) holding the label's white ink.
    auto inkRows = [](const PngImage& img, int& first, int& last) {
        first = last = -1;
        for (int y = 0; y < img.height(); ++y)
            if (img.Count(0, y, img.width(), y + 1, PngImage::Whitish) > 0) {
                if (first < 0) first = y;
                last = y;
            }
    };
    int first = 0, last = 0;
    PngImage top = Run(3);
    inkRows(top, first, last);
    EXPECT_GE(first, 3);
    EXPECT_LT(first, 3 + lineSkip) << "the first line is drawn at the top";
    EXPECT_GT(last, 900) << "the first piece fills the window";
    const float height = body.rect().height;
    EXPECT_GT(height * 0.5f, static_cast<float>(limit)) << "the body is taller than a texture can be";
    // Only what is in view is drawn into textures: the label once, then a band or two of at
    // most 2048 rows, of the many the body spans.
    EXPECT_GE(LabelRenders(), 2);
    EXPECT_LE(LabelRenders(), 3) << stats_;

    Desktop::FrameHooks hooks;
    hooks.afterFrame = [&](std::int64_t frame) {
        if (frame == 1) scroll.ScrollBy(1e9f);
        return true;
    };
    PngImage bottom = Run(3, hooks);
    EXPECT_FLOAT_EQ(scroll.offset(), scroll.MaxOffset());
    inkRows(bottom, first, last);
    EXPECT_LT(first, 10) << "the last piece fills the window";
    // The first frame drew the top, the others the bottom.
    EXPECT_LE(LabelRenders(), 5) << stats_;
    // The body's last line ends at the label's bottom, 3 pixels above the window's.
    EXPECT_LE(last, 960 - 3);
    EXPECT_GT(last, 960 - 3 - lineSkip / 2);
}

// A body laid out over several frames is laid out again until its height is final: its element
// ends as tall as its lines, though the lines of its first frames (short ones) said otherwise.
TEST_F(ScrollClipTest, ABodyLaidOutOverSeveralFramesGetsTheHeightOfItsLines) {
    const auto face = Render::FontFace::Open(RINGTOWER_DEFAULT_FONT);
    if (!face) GTEST_SKIP() << "the CJK font is not installed";
    const Render::Font font(face, 20, false);
    std::string lines;
    while (lines.size() < (40u << 10)) lines += "a\n";
    while (lines.size() < (140u << 10)) lines += "words in a long paragraph that wraps at the width ";
    // The label is 1080 - 48 units wide at half a pixel each.
    const std::size_t count =
        Render::RichTextLayout::Break({&font, &font}, Render::RichTextLayout::Parse(lines), 516).size();
    const float expected = static_cast<float>(count) * static_cast<float>(font.lineSkip()) * 2 + 12;

    auto& viewport = Element("Viewport", *canvas_);
    viewport.Stretch();
    viewport.gameObject().AddComponent<Engine::RectMask>();
    auto& body = Element("Body", viewport.gameObject());
    body.SetAnchors({0, 1}, {1, 1});
    body.pivot = {0, 1};
    body.sizeDelta = {0, 0};
    body.gameObject().AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& label = Element("Label", body.gameObject());
    label.Stretch();
    label.sizeDelta = {-48, -12};
    auto& text = label.gameObject().AddComponent<Engine::Text>();
    text.fontSize = 40;
    text.SetText(lines);
    float first = 0;
    Desktop::FrameHooks hooks;
    hooks.afterFrame = [&](std::int64_t frame) {
        if (frame == 1) first = body.rect().height;
        return true;
    };
    Run(30, hooks);
    EXPECT_GT(std::fabs(first - expected), 1000) << "the first frame's height is an estimate";
    EXPECT_NEAR(body.rect().height, expected, 1);
}

}  // namespace

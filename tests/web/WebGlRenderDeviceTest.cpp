/*
 * Draws through the WebGL device onto the page's real canvas and reads single pixels back to check
 * placement, clipping, texture orientation, tinting and blending. GoogleTest makes a new fixture,
 * and so a new device, for each test. The tests that draw clear the canvas first, so none depends
 * on pixels left by another. Colours that come from a multiplication are compared with a small
 * tolerance, the others exactly.
 */
#include <array>
#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "platform/web/render/WebGlRenderDevice.h"

namespace {

using Render::BlendMode;
using Render::RenderColor;
using Render::RenderRect;
using Render::RenderVertex;

// The page's canvas is 64 × 48 (DeviceTest.html).
class WebGlDeviceTest : public ::testing::Test {
protected:
    Web::WebGlRenderDevice device{"#canvas"};

    // A pixel in window coordinates (origin top-left).
    std::array<int, 4> At(int x, int y) {
        // OpenGL counts rows from the bottom, so y is flipped: on the 48-pixel canvas, y 5 reads
        // row 42.
        const RenderRect size = device.OutputSize();
        std::uint8_t p[4] = {};
        glReadPixels(x, size.h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    void Quad(float x0, float y0, float x1, float y1, Render::RenderTexture* texture, BlendMode blend,
              RenderColor c = {255, 255, 255, 255}) {
        // Two triangles share the diagonal from (x0, y0) to (x1, y1). Texture v is 0 at y0, so the
        // first row of texels belongs at the top edge.
        const RenderVertex v[6] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}},
                                   {{x0, y0}, c, {0, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
        device.DrawTriangles(v, 6, texture, blend);
    }
};

using Pixel = std::array<int, 4>;

TEST_F(WebGlDeviceTest, FillsInWindowPixelsFromTheTopLeftAndClearIgnoresTheClip) {
    ASSERT_TRUE(device.ok());
    EXPECT_EQ(device.OutputSize().w, 64);
    EXPECT_EQ(device.OutputSize().h, 48);
    device.Clear({0, 0, 255, 255});
    // The right and bottom edges are exclusive: 10 + 8 = 18, so x 17 is the last red column and 18
    // stays blue; likewise row 11 below.
    device.Fill({10, 5, 8, 6}, {255, 0, 0, 255});
    EXPECT_EQ(At(10, 5), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(17, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(18, 10), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(10, 11), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(9, 4), (Pixel{0, 0, 255, 255}));

    device.SetClip({{20, 20, 4, 4}, true});
    EXPECT_TRUE(device.GetClip().enabled);
    EXPECT_EQ(device.GetClip().rect.x, 20);
    // Covers the whole canvas, yet only pixels 20 to 23 each way may turn green.
    device.Fill({0, 0, 64, 48}, {0, 255, 0, 255});
    EXPECT_EQ(At(20, 20), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(23, 23), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(24, 23), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(23, 19), (Pixel{0, 0, 255, 255}));
    // The clip is still on here, so a black pixel at (0, 0) shows that Clear reaches outside it.
    device.Clear({0, 0, 0, 255});
    EXPECT_EQ(At(0, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(22, 22), (Pixel{0, 0, 0, 255}));
    device.SetClip({});
}

TEST_F(WebGlDeviceTest, TexturesHaveTheirFirstRowOnTopAndTheVertexColourTintsThem) {
    ASSERT_TRUE(device.ok());
    // 2 × 2: the top row red, the bottom row green.
    const std::uint8_t texels[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    Render::RenderTexture* t = device.CreateTexture(2, 2, texels, Render::TextureFilter::Nearest);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 2);
    device.Clear({0, 0, 0, 255});
    // Each texel covers 8 pixels, so y 2 lies in the red row and y 13 in the green one; a flipped
    // texture would swap them.
    Quad(0, 0, 16, 16, t, BlendMode::None);
    EXPECT_EQ(At(8, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(8, 13), (Pixel{0, 255, 0, 255}));
    Quad(20, 0, 36, 16, t, BlendMode::None, {128, 255, 255, 255});
    EXPECT_NEAR(At(28, 2)[0], 128, 1);
    device.DestroyTexture(t);
}

// The blend modes as SDL_Renderer draws them: straight alpha over the target, or added to it.
TEST_F(WebGlDeviceTest, BlendAndAddMixByTheSourcesAlpha) {
    ASSERT_TRUE(device.ok());
    device.Clear({0, 0, 100, 255});
    // The quads stand apart so that each mixes with the clear colour alone. Alpha 128 is about
    // 0.502: Blend gives red 128 and blue 100 × 0.498 ≈ 50, Add keeps blue at 100, and None writes
    // red 255 unscaled.
    Quad(0, 0, 8, 8, nullptr, BlendMode::Blend, {255, 0, 0, 128});
    Quad(10, 0, 18, 8, nullptr, BlendMode::Add, {255, 0, 0, 128});
    Quad(20, 0, 28, 8, nullptr, BlendMode::None, {255, 0, 0, 128});
    const Pixel blended = At(4, 4), added = At(14, 4), replaced = At(24, 4);
    EXPECT_NEAR(blended[0], 128, 2);
    EXPECT_NEAR(blended[2], 50, 2);
    EXPECT_NEAR(added[0], 128, 2);
    EXPECT_EQ(added[2], 100);
    EXPECT_EQ(replaced[0], 255);
    EXPECT_EQ(replaced[2], 0);
}

TEST_F(WebGlDeviceTest, ATextureLargerThanTheDeviceTakesIsRefused) {
    ASSERT_TRUE(device.ok());
    ASSERT_GT(device.MaxTextureHeight(), 0);
    // Holds a single texel, far less than the height asked for below, so the refusal has to come
    // before any texels are read.
    std::vector<std::uint8_t> row(4 * 1, 255);
    EXPECT_EQ(device.CreateTexture(1, device.MaxTextureHeight() + 1, row.data(), Render::TextureFilter::Linear),
              nullptr);
    EXPECT_EQ(device.CreateTexture(0, 1, row.data(), Render::TextureFilter::Linear), nullptr);
}

}  // namespace

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DesktopTest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A PNG read back for checks of what a person would see.
class PngImage {
public:
    bool Load(const std::string& path);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;

    // Pixels in the rectangle (clamped to the picture) that satisfy `pred`.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& pred) const;
    int Count(const std::function<bool(Rgb)>& pred) const { return Count(0, 0, width_, height_, pred); }
    // Pixels whose colour differs by more than `tolerance` (any channel) between two pictures.
    int Differences(const PngImage& other, int x0, int y0, int x1, int y1, int tolerance = 8) const;
    // Distinct colours, each channel rounded to 32 levels.
    int DistinctColours() const;

    // Colour predicates.
    static bool Reddish(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }
    static bool Greenish(Rgb c) { return c.g > 120 && c.r < 100 && c.b < 100; }
    static bool Bluish(Rgb c) { return c.b > 150 && c.r < 90 && c.g < 120; }
    static bool Whitish(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool Black(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }
    // The help centre's category rows.
    static bool DarkTeal(Rgb c) { return c.r < 60 && c.g > c.r + 10 && c.b > c.r + 10; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace DesktopTest

/*
 * Reads a picture into one tightly packed array of red, green and blue bytes, row by row from the
 * top, and answers pixel questions from it. Load fills the size and the array together, and the
 * counting methods rely on the two matching.
 */
#include "tests/desktop/support/PngImage.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <SDL.h>
#include <SDL_image.h>

namespace DesktopTest {

// On failure the size and pixels stay as they were before the call.
bool PngImage::Load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    width_ = s->w;
    height_ = s->h;
    rgb_.resize(static_cast<std::size_t>(width_) * height_ * 3);
    // Copied row by row because SDL may pad rows, so pitch can exceed width × 3.
    for (int y = 0; y < height_; ++y)
        std::copy_n(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, width_ * 3,
                    rgb_.data() + static_cast<std::size_t>(y) * width_ * 3);
    SDL_FreeSurface(s);
    return true;
}

// Does no range check; Count and Differences limit their rectangles before calling it.
Rgb PngImage::at(int x, int y) const {
    const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    return {p[0], p[1], p[2]};
}

int PngImage::Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& pred) const {
    x0 = std::clamp(x0, 0, width_);
    x1 = std::clamp(x1, 0, width_);
    y0 = std::clamp(y0, 0, height_);
    y1 = std::clamp(y1, 0, height_);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(at(x, y))) ++n;
    return n;
}

int PngImage::Differences(const PngImage& o, int x0, int y0, int x1, int y1, int tol) const {
    // -1 sets pictures of unlike size apart from equal ones, which give 0.
    if (o.width_ != width_ || o.height_ != height_) return -1;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
            Rgb a = at(x, y), b = o.at(x, y);
            if (std::abs(a.r - b.r) > tol || std::abs(a.g - b.g) > tol || std::abs(a.b - b.b) > tol) ++n;
        }
    return n;
}

int PngImage::DistinctColours() const {
    std::set<int> seen;
    // Dropping the low three bits leaves five per channel, packed into one 15-bit key: 200 becomes
    // 25.
    for (std::size_t i = 0; i + 2 < rgb_.size(); i += 3)
        seen.insert((rgb_[i] >> 3) << 10 | (rgb_[i + 1] >> 3) << 5 | (rgb_[i + 2] >> 3));
    return static_cast<int>(seen.size());
}

}  // namespace DesktopTest

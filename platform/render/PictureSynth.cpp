/*
 * Draws pictures into RGBA buffers by arithmetic alone. Make chooses by look: backgrounds, skin
 * icons, fog and glow have their own painting code, and the other looks get one white shape on a
 * clear ground. A shape is a function giving the signed distance from a point in the unit square
 * to its outline. Fill calls it at each pixel centre and turns the distance into soft coverage,
 * which Blend lays over what is there, so later fills cover earlier ones. No state is kept between
 * calls, so the same picture and palette give the same pixels.
 */
#include "platform/render/PictureSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>

namespace Render {
namespace {

using Engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;

// A point in the unit square with y pointing up, while image rows run down; Fill converts between
// them.
struct P2 {
    float x, y;
};
float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distances in unit space (negative inside).
float Circle(P2 p, P2 c, float r) {
    return Len(p.x - c.x, p.y - c.y) - r;
}
float Box(P2 p, P2 c, float hx, float hy, float round = 0) {
    // hx and hy are half sizes with the rounding included: the box is shrunk by `round`, then
    // grown back. With hx = hy = 0.5 and round 0.25, a point 0.5 to the right has dx = 0.25 and dy
    // = -0.25, giving 0.25 - 0.25 = 0, on the edge; the square corner gives 0.354 - 0.25 = 0.104,
    // outside.
    float dx = std::fabs(p.x - c.x) - hx + round, dy = std::fabs(p.y - c.y) - hy + round;
    return Len(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
}
float Segment(P2 p, P2 a, P2 b, float r) {
    float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
    // h is how far along a-b the nearest point lies, held to 0..1 so that the ends become round
    // caps of radius r. a and b must differ, or this divides zero by zero.
    float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return Len(px - bx * h, py - by * h) - r;
}
// Convex or concave polygon (even-odd inside test, distance to the nearest edge).
float Polygon(P2 p, const std::vector<P2>& v) {
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is covered as well.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, Segment(p, v[j], v[i], 0));
        // Counts the edges that a ray to the right of p crosses; an odd number means inside. The
        // first test is false for level edges, which keeps the division below from having a zero
        // divisor.
        if (((v[i].y > p.y) != (v[j].y > p.y)) &&
            (p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
            inside = !inside;
    }
    return inside ? -d : d;
}
float Star(P2 p, P2 c, float rOut, float rIn, int points) {
    std::vector<P2> v;
    for (int i = 0; i < points * 2; ++i) {
        // The first corner points straight up, then outer and inner radii alternate. Five points
        // make ten corners, 36° apart.
        float a = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 ? rIn : rOut;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(p, v);
}
float Union(float a, float b) {
    return std::min(a, b);
}
float Subtract(float a, float b) {
    // Negative only where the point is inside a and outside b.
    return std::max(a, -b);
}

using Shape = std::function<float(P2)>;

void Blend(std::uint8_t* px, Color c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float da = px[3] / 255.0f;
    float outA = a + da * (1 - a);
    auto mix = [&](int i, float src) {
        float dst = px[i] / 255.0f;
        // Colours are stored unmultiplied, hence the division by the resulting alpha. White at 0.5
        // over a clear pixel gives 1 * 0.5 / 0.5 = 1, so a soft edge stays white instead of
        // turning grey.
        float v = outA > 0 ? (src * a + dst * da * (1 - a)) / outA : 0;
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    mix(0, c.r);
    mix(1, c.g);
    mix(2, c.b);
    px[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
}

void Fill(Pixels& img, const Shape& shape, Color c) {
    // The edge ramp is 1.5 pixels of the shorter side, about 0.0117 for 128. Coverage is one half
    // on the outline, full at half a ramp inside and zero at half a ramp outside.
    float aa = 1.5f / static_cast<float>(std::min(img.width, img.height));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Samples the pixel's centre and flips y. Both axes run 0 to 1 whatever the image's
            // proportions, so a circle drawn on an oblong image comes out stretched unless its
            // shape corrects for that.
            P2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(img.width),
                 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height)};
            float d = shape(p);
            float cov = std::clamp(0.5f - d / aa, 0.0f, 1.0f);
            if (cov > 0) Blend(img.at(x, y), c, cov);
        }
}

Pixels Blank(int w, int h) {
    Pixels img;
    img.width = w;
    img.height = h;
    // Widening the first factor keeps the product out of int range limits. All zeros means fully
    // clear.
    img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return img;
}

Color Rgb(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Color Hsv(float h, float s, float v) {
    // Hue is counted in turns and wraps, so callers may add an offset past 1: 1.07 acts as 0.07.
    // Hue 0.5 becomes 3 with f = 0, so q equals v and the result is {p, v, v}.
    h = std::fmod(h, 1.0f) * 6;
    int i = static_cast<int>(h);
    float f = h - static_cast<float>(i), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

Pixels Background(const std::vector<Color>& colours, std::uint32_t h, const std::vector<Color>& palette) {
    Pixels img = Blank(270, 480);
    Color top = Hsv(static_cast<float>(h % 997) / 997.0f, 0.55f, 0.35f);
    Color bottom = Hsv(static_cast<float>(h % 997) / 997.0f + 0.08f, 0.25f, 0.95f);
    // The sources rank upwards: the hue from the hash, then the picture's own colours, then the
    // palette. A list with fewer than two entries is passed over, as a gradient needs two ends.
    if (colours.size() >= 2) {
        top = colours[0];
        bottom = colours[1];
    }
    if (palette.size() >= 2) {
        top = Color::Lerp(palette.front(), Color::Black(), 0.55f);
        bottom = Color::Lerp(palette.back(), Color::White(), 0.6f);
    }
    for (int y = 0; y < img.height; ++y) {
        float t = static_cast<float>(y) / static_cast<float>(img.height - 1);
        // The curve is level at both ends, so the gradient eases in and out: t = 0.25 becomes
        // 0.0625 * 2.5 = 0.156.
        Color c = Color::Lerp(top, bottom, t * t * (3 - 2 * t));
        for (int x = 0; x < img.width; ++x) {
            std::uint8_t* p = img.at(x, y);
            // Written without clamping, so the colours must lie in 0..1. Alpha 255 survives the
            // spots blended on later, which keeps the whole backdrop opaque.
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = 255;
        }
    }
    // Soft light spots, placed from the name so each backdrop keeps its own.
    std::uint32_t s = h | 1;
    auto next = [&]() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s % 10000) / 10000.0f;
    };
    float aspect = static_cast<float>(img.height) / static_cast<float>(img.width);
    for (int i = 0; i < 14; ++i) {
        // The four values are drawn in this order, and every later spot depends on how many were
        // drawn before it. Adding or reordering a draw changes the existing backdrops.
        float cx = next(), cy = next(), r = 0.03f + 0.12f * next(), a = 0.05f + 0.08f * next();
        // Scaling y by 480/270 = 1.78 measures both axes in image widths, so the spots are round.
        Fill(
            img, [=](P2 p) { return Len((p.x - cx), (p.y - cy) * aspect) - r; }, Color{1, 1, 1, a});
    }
    return img;
}

Pixels SkinIcon(std::uint32_t h, const std::vector<Color>& palette) {
    Pixels img = Blank(128, 128);
    std::vector<Color> colours = palette;
    // Without a palette, three hues 0.12 of a turn apart are derived from the hash.
    if (colours.empty())
        for (int i = 0; i < 3; ++i)
            colours.push_back(Hsv(static_cast<float>(h % 360) / 360.0f + 0.12f * i, 0.65f, 0.95f));
    P2 c{0.5f, 0.5f};
    // Goes first: the bands have radius 0.4, so 0.04 of this larger disc remains as a dark rim.
    Fill(
        img, [=](P2 p) { return Circle(p, c, 0.44f); }, Rgb(30, 30, 40));
    int n = static_cast<int>(colours.size());
    for (int i = 0; i < n; ++i) {
        float y0 = 0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(n);
        float y1 = 0.1f + 0.8f * static_cast<float>(i + 1) / static_cast<float>(n);
        // Bands are counted from the bottom because y points up, so the index is reversed to put
        // the first colour on top. With three colours, band 0 spans y from 0.1 to 0.367 and takes
        // colour 2.
        Color col = colours[static_cast<std::size_t>(n - 1 - i)];
        col.a = 1;
        // The larger of the distances is the overlap: inside the disc, above y0 and below y1.
        Fill(
            img, [=](P2 p) { return std::max(Circle(p, c, 0.4f), std::max(y0 - p.y, p.y - y1)); }, col);
    }
    // The highlight comes last so that it lies over the bands.
    Fill(
        img,
        [=](P2 p) {
            return Circle(p, {0.36f, 0.64f}, 0.08f);
        },
        Color{1, 1, 1, 0.6f});
    return img;
}

// The returned functions capture the centre by value, so they remain usable after this call ends.
// Coordinates have y up, so small values are near the bottom of the picture.
Shape SymbolFor(Engine::PictureLook look) {
    using Engine::PictureLook;
    P2 c{0.5f, 0.5f};
    switch (look) {
        case PictureLook::Fill:
            return [=](P2 p) { return Box(p, c, 0.5f, 0.5f); };
        case PictureLook::Hand:
            return [=](P2 p) {
                float finger = Box(p, {0.45f, 0.62f}, 0.08f, 0.3f, 0.08f);
                float palm = Box(p, {0.55f, 0.3f}, 0.25f, 0.22f, 0.1f);
                return Union(finger, palm);
            };
        case PictureLook::EmptyCircle:
            return [=](P2 p) { return Subtract(Circle(p, c, 0.46f), Circle(p, c, 0.34f)); };
        case PictureLook::Plus:
            return [=](P2 p) {
                float plus = Union(Box(p, c, 0.26f, 0.07f), Box(p, c, 0.07f, 0.26f));
                // The sign is a hole in the disc, so whatever lies behind the picture shows
                // through it; Minus works the same way.
                return Subtract(Circle(p, c, 0.46f), plus);
            };
        case PictureLook::Gem:
            return [=](P2 p) {
                return Polygon(p, {{0.5f, 0.06f}, {0.92f, 0.62f}, {0.75f, 0.86f}, {0.25f, 0.86f}, {0.08f, 0.62f}});
            };
        case PictureLook::Star:
            return [=](P2 p) { return Star(p, {0.5f, 0.47f}, 0.46f, 0.2f, 5); };
        case PictureLook::Clock:
            return [=](P2 p) {
                float ring = Subtract(Circle(p, c, 0.44f), Circle(p, c, 0.36f));
                return Union(ring, Union(Segment(p, c, {0.5f, 0.78f}, 0.04f), Segment(p, c, {0.7f, 0.5f}, 0.04f)));
            };
        case PictureLook::Lock:
            return [=](P2 p) {
                float body = Box(p, {0.5f, 0.36f}, 0.3f, 0.24f, 0.05f);
                float shackle = Subtract(Circle(p, {0.5f, 0.62f}, 0.2f), Circle(p, {0.5f, 0.62f}, 0.12f));
                // Keeps only the part above y = 0.6, which is the body's top edge (0.36 + 0.24),
                // so the arch stands on the body.
                shackle = std::max(shackle, 0.6f - p.y);
                float hole = Circle(p, {0.5f, 0.38f}, 0.05f);
                return Subtract(Union(body, shackle), hole);
            };
        case PictureLook::Tick:
            return [=](P2 p) {
                return Union(Segment(p, {0.18f, 0.52f}, {0.42f, 0.28f}, 0.08f),
                             Segment(p, {0.42f, 0.28f}, {0.84f, 0.76f}, 0.08f));
            };
        case PictureLook::Chest:
            return [=](P2 p) {
                float base = Box(p, {0.5f, 0.34f}, 0.4f, 0.22f, 0.04f);
                float lid = Box(p, {0.5f, 0.66f}, 0.42f, 0.12f, 0.08f);
                float band = Box(p, {0.5f, 0.5f}, 0.44f, 0.025f);
                float clasp = Box(p, {0.5f, 0.5f}, 0.07f, 0.09f, 0.02f);
                // The band is cut out as a clear slit from y = 0.475 to 0.525. The clasp is first
                // taken out of the band, so it bridges the slit unbroken.
                return Subtract(Union(Union(base, lid), clasp), Subtract(band, clasp));
            };
        case PictureLook::Heart:
            return [=](P2 p) {
                float l = Circle(p, {0.33f, 0.62f}, 0.2f), r = Circle(p, {0.67f, 0.62f}, 0.2f);
                float v = Polygon(p, {{0.14f, 0.58f}, {0.86f, 0.58f}, {0.5f, 0.12f}});
                return Union(Union(l, r), v);
            };
        case PictureLook::Pause:
            return [=](P2 p) {
                return Union(Box(p, {0.34f, 0.5f}, 0.09f, 0.32f, 0.03f), Box(p, {0.66f, 0.5f}, 0.09f, 0.32f, 0.03f));
            };
        case PictureLook::Play:
            return [=](P2 p) { return Polygon(p, {{0.3f, 0.18f}, {0.3f, 0.82f}, {0.84f, 0.5f}}); };
        case PictureLook::Bolt:
            return [=](P2 p) {
                return Polygon(
                    p, {{0.58f, 0.95f}, {0.2f, 0.45f}, {0.47f, 0.45f}, {0.38f, 0.05f}, {0.8f, 0.58f}, {0.52f, 0.58f}});
            };
        case PictureLook::Arrow:
            return [=](P2 p) {
                return Union(Polygon(p, {{0.12f, 0.5f}, {0.5f, 0.85f}, {0.5f, 0.15f}}),
                             Box(p, {0.64f, 0.5f}, 0.24f, 0.1f));
            };
        case PictureLook::Home:
            return [=](P2 p) {
                return Union(Polygon(p, {{0.1f, 0.5f}, {0.5f, 0.88f}, {0.9f, 0.5f}}),
                             Box(p, {0.5f, 0.32f}, 0.28f, 0.22f));
            };
        case PictureLook::Bag:
            return [=](P2 p) {
                float bag = Box(p, {0.5f, 0.4f}, 0.34f, 0.3f, 0.05f);
                float handle = Subtract(Circle(p, {0.5f, 0.7f}, 0.17f), Circle(p, {0.5f, 0.7f}, 0.1f));
                // The ring is cut at y = 0.7, the bag's top edge, leaving its upper half as the
                // handle.
                return Union(bag, std::max(handle, 0.7f - p.y));
            };
        case PictureLook::Chart:
            return [=](P2 p) {
                // Each bar's centre less its half height is 0.12, so the three share a baseline; a
                // new height needs both numbers changed.
                return Union(Box(p, {0.25f, 0.3f}, 0.09f, 0.18f),
                             Union(Box(p, {0.5f, 0.42f}, 0.09f, 0.3f), Box(p, {0.75f, 0.55f}, 0.09f, 0.43f)));
            };
        case PictureLook::Note:
            return [=](P2 p) {
                return Union(Union(Circle(p, {0.32f, 0.25f}, 0.13f), Box(p, {0.42f, 0.55f}, 0.035f, 0.32f)),
                             Polygon(p, {{0.39f, 0.87f}, {0.78f, 0.75f}, {0.78f, 0.62f}, {0.39f, 0.72f}}));
            };
        case PictureLook::Ring:
            return [=](P2 p) { return Subtract(Circle(p, c, 0.46f), Circle(p, c, 0.36f)); };
        case PictureLook::Circle:
            return [=](P2 p) { return Circle(p, c, 0.46f); };
        case PictureLook::Splat:
            return [=](P2 p) {
                float d = Circle(p, c, 0.3f);
                for (int i = 0; i < 7; ++i) {
                    float a = 2 * kPi * static_cast<float>(i) / 7.0f;
                    // The radius cycles through 0.09, 0.12 and 0.15 for an uneven rim. The
                    // furthest reach is 0.32 + 0.15 = 0.47, within the picture's half width.
                    d = Union(d, Circle(p, {0.5f + 0.32f * std::cos(a), 0.5f + 0.32f * std::sin(a)},
                                        0.09f + 0.03f * (i % 3)));
                }
                return d;
            };
        case PictureLook::Cross:
            return [=](P2 p) {
                return Union(Segment(p, {0.22f, 0.22f}, {0.78f, 0.78f}, 0.08f),
                             Segment(p, {0.22f, 0.78f}, {0.78f, 0.22f}, 0.08f));
            };
        case PictureLook::Minus:
            return [=](P2 p) { return Subtract(Circle(p, c, 0.46f), Box(p, c, 0.26f, 0.07f)); };
        case PictureLook::Bubble:
            return [=](P2 p) {
                float body = Box(p, {0.5f, 0.58f}, 0.4f, 0.28f, 0.14f);
                return Union(body, Polygon(p, {{0.26f, 0.36f}, {0.46f, 0.36f}, {0.2f, 0.12f}}));
            };
        case PictureLook::People:
            return [=](P2 p) {
                // The one in front is cut free of the one behind, so both read as figures.
                float front = Union(Circle(p, {0.6f, 0.6f}, 0.14f), Box(p, {0.6f, 0.24f}, 0.26f, 0.16f, 0.12f));
                float back = Union(Circle(p, {0.34f, 0.68f}, 0.12f), Box(p, {0.34f, 0.36f}, 0.2f, 0.14f, 0.1f));
                // Taking 0.04 off a distance grows the shape by that much, which leaves a clear
                // gap around the front figure.
                return Union(front, Subtract(back, front - 0.04f));
            };
        default:
            // Panels (and the looks drawn whole elsewhere): a rounded panel.
            return [=](P2 p) { return Box(p, c, 0.5f, 0.5f, 0.25f); };
    }
}

}  // namespace

int PictureSynth::SliceBorder(Engine::PictureLook look) {
    // The default shape's corner radius is 0.25 of 128 pixels, or 32. The border has to be larger
    // than that, or stretching would bend the corners.
    return look == Engine::PictureLook::Panel ? 40 : 0;
}

std::uint32_t PictureSynth::Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char ch : text) {
        // The cast gives bytes above 127 the same value whether char is signed or not. The product
        // wraps by design, and any change here alters the hues and spots derived from names.
        h ^= static_cast<std::uint8_t>(ch);
        h *= 16777619u;
    }
    return h;
}

Pixels PictureSynth::Make(const Engine::Picture& picture, const std::vector<Color>& palette) {
    using Engine::PictureLook;
    std::string n(picture.name);
    // Names that differ only in case get the same seed. The parameter is unsigned char because
    // tolower is undefined for negative values other than EOF.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // The name only seeds what varies between pictures of one look (a backdrop's hue and spots).
    std::uint32_t h = Hash(n);
    // Only these two looks use the palette; the ones below ignore it.
    if (picture.look == PictureLook::Background) return Background(picture.colours, h, palette);
    if (picture.look == PictureLook::SkinIcon) return SkinIcon(h, palette);
    if (picture.look == PictureLook::Fog) {
        // White fading in from the top: an image's colour makes it the fog over the lower screen.
        Pixels img = Blank(8, 256);
        for (int y = 0; y < img.height; ++y) {
            // Clear over the upper half, then thickening towards the bottom edge.
            float t =
                std::clamp((static_cast<float>(y) / static_cast<float>(img.height - 1) - 0.45f) / 0.55f, 0.0f, 1.0f);
            // Rows 0 to 114 stay clear, since 0.45 * 255 is 114.75; alpha then eases up to 215 in
            // the last row, never fully solid.
            auto a = static_cast<std::uint8_t>(std::lround(215 * t * t * (3 - 2 * t)));
            for (int x = 0; x < img.width; ++x) {
                std::uint8_t* p = img.at(x, y);
                // White is written even where alpha is 0, so blending between neighbouring texels
                // brings in no black.
                p[0] = p[1] = p[2] = 255;
                p[3] = a;
            }
        }
        return img;
    }
    if (picture.look == PictureLook::Glow) {
        Pixels img = Blank(128, 128);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // Doubled so that the distance reaches 1 at the middle of each side; the corners
                // lie beyond it and stay clear.
                float d = Len((static_cast<float>(x) + 0.5f) / 128.0f - 0.5f,
                              (static_cast<float>(y) + 0.5f) / 128.0f - 0.5f) *
                          2;
                float a = std::clamp(1 - d, 0.0f, 1.0f);
                std::uint8_t* p = img.at(x, y);
                p[0] = p[1] = p[2] = 255;
                // Squaring makes the light fall off faster near the centre: halfway out, 255 *
                // 0.25 rounds to 64.
                p[3] = static_cast<std::uint8_t>(std::lround(255 * a * a));
            }
        return img;
    }
    Pixels img = Blank(128, 128);
    // The shape is carried by alpha alone: covered pixels are white, and the rest keep all zeros.
    Fill(img, SymbolFor(picture.look), Color::White());
    return img;
}

}  // namespace Render

// Draws the page's home-screen icons with the game's own picture code: the first skin's backdrop
// with its colour disc in the middle, as square PNGs.
// Usage: page_icon SCHEMES_JSON OUT_PNG SIZE [OUT_PNG SIZE ...]
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include "platform/engine/math/Color.h"
#include "platform/engine/services/Picture.h"
#include "platform/render/PictureSynth.h"

namespace {

// Skips a leading '#' and reads the rest as one hexadecimal number, red in the high byte:
// "#FF8000" gives 1, 128/255 and 0. Alpha is always 1, and an empty string comes out black.
Engine::Color FromHex(const std::string& hex) {
    const unsigned long v = std::strtoul(hex.c_str() + (hex.empty() || hex[0] != '#' ? 0 : 1), nullptr, 16);
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, 1};
}

std::vector<Engine::Color> Colours(const nlohmann::json& list) {
    std::vector<Engine::Color> out;
    for (const auto& c : list) out.push_back(FromHex(c.get<std::string>()));
    return out;
}

// The picture's texel at (u, v) in 0..1, bilinear, as four floats 0..1.
void Sample(const Render::Pixels& p, float u, float v, float out[4]) {
    // Texel centres lie at half steps, hence the 0.5: with width 4, u = 0.5 gives x = 1.5, an even
    // mix of texels 1 and 2. The clamp keeps the outer half texel on the edge colour instead of
    // reading outside the picture.
    const float x = std::clamp(u * static_cast<float>(p.width) - 0.5f, 0.0f, static_cast<float>(p.width - 1));
    const float y = std::clamp(v * static_cast<float>(p.height) - 0.5f, 0.0f, static_cast<float>(p.height - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // On the last column or row the neighbour is the texel itself, as one further would be out of
    // range.
    const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    for (int c = 0; c < 4; ++c) {
        const float top = p.at(x0, y0)[c] * (1 - fx) + p.at(x1, y0)[c] * fx;
        const float bottom = p.at(x0, y1)[c] * (1 - fx) + p.at(x1, y1)[c] * fx;
        out[c] = (top * (1 - fy) + bottom * fy) / 255.0f;
    }
}

// Maps each pixel's centre to 0..1, samples the backdrop there and lays the disc over it by the
// disc's alpha. The result is size * size RGBA pixels, row by row from the top, without padding.
std::vector<std::uint8_t> Icon(const Render::Pixels& backdrop, const Render::Pixels& disc, int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    // The disc fills the inner part a maskable icon keeps whatever the launcher's mask.
    constexpr float kDisc = 0.62f;
    // Below 1 for a portrait backdrop, which narrows the range of v: at 9 by 16 it is 0.5625, so v
    // runs from about 0.22 to 0.78 and the picture is cropped, not squashed.
    const float aspect = static_cast<float>(backdrop.width) / static_cast<float>(backdrop.height);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            float back[4], front[4] = {0, 0, 0, 0};
            // The middle square of the portrait backdrop.
            Sample(backdrop, u, 0.5f + (v - 0.5f) * aspect, back);
            // Stretches the middle 0.62 of the icon over the whole disc picture, so u from 0.19 to
            // 0.81 maps to 0..1. Outside it front keeps its zero alpha and only the backdrop
            // shows.
            const float du = (u - 0.5f) / kDisc + 0.5f, dv = (v - 0.5f) / kDisc + 0.5f;
            if (du >= 0 && du <= 1 && dv >= 0 && dv <= 1) Sample(disc, du, dv, front);
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            // Plain alpha blending: a front of 1 with alpha 0.25 over a back of 0.2 gives 0.4,
            // stored as 102.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::lround((front[c] * front[3] + back[c] * (1 - front[3])) * 255));
            out[3] = 255;
        }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name and the schemes file make two, and each icon adds a pair, so a valid count
    // is even and at least 4.
    if (argc < 4 || argc % 2 != 0) {
        std::cerr << "usage: page_icon SCHEMES_JSON OUT_PNG SIZE [OUT_PNG SIZE ...]\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    // With exceptions turned off, a file that cannot be opened or parsed yields a discarded value,
    // which the next check reports.
    const nlohmann::json schemes = nlohmann::json::parse(in, nullptr, false);
    if (schemes.is_discarded() || !schemes.contains("schemes") || schemes["schemes"].empty()) {
        std::cerr << "page_icon: " << argv[1] << " holds no colour scheme\n";
        return 1;
    }
    const nlohmann::json& first = schemes["schemes"][0];
    Engine::Picture backdrop{first.value("BackgroundTexture", "backdrop"),
                             {},
                             0,
                             0,
                             Engine::PictureLook::Background,
                             Colours(first.value("BackdropColors", nlohmann::json::array()))};
    // The disc's colours go to Make as a separate argument, while the backdrop carries its own in
    // the Picture.
    Engine::Picture disc{first.value("ShopIconSprite", "icon"), {}, 0, 0, Engine::PictureLook::SkinIcon, {}};
    const Render::Pixels back = Render::PictureSynth::Make(backdrop);
    const Render::Pixels front =
        Render::PictureSynth::Make(disc, Colours(first.value("ColorList", nlohmann::json::array())));
    // Both pictures are drawn once and resampled for each size. A bad size or failed write stops
    // the run, and icons written before it stay on disk.
    for (int i = 2; i + 1 < argc; i += 2) {
        // Text that is no number becomes 0 and fails the range check below.
        const int size = std::atoi(argv[i + 1]);
        if (size < 16 || size > 4096) {
            std::cerr << "page_icon: size " << argv[i + 1] << " is not from 16 to 4096\n";
            return 2;
        }
        const std::vector<std::uint8_t> rgba = Icon(back, front, size);
        if (!stbi_write_png(argv[i], size, size, 4, rgba.data(), size * 4)) {
            std::cerr << "page_icon: cannot write " << argv[i] << "\n";
            return 1;
        }
    }
    return 0;
}

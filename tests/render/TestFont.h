#pragma once
#include <memory>

#include "platform/render/FontFace.h"

namespace RenderTest {

// The CJK font the game draws its labels with (Debian package fonts-wqy-microhei), read once.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline std::shared_ptr<const Render::FontFace> Face() {
    static const std::shared_ptr<const Render::FontFace> face = Render::FontFace::Open(kFontPath);
    return face;
}

}  // namespace RenderTest

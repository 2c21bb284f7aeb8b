#pragma once
#include <string>

namespace VokCenterTool {

// A font the theme names: the name labels carry (Engine::Text::font) and the file it is drawn
// from.
struct FontAsset {
    std::string Name;
    std::string Path;

    bool operator==(const FontAsset&) const = default;
};

}  // namespace VokCenterTool

#pragma once
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"

namespace Ringtower {

// A skin: the gradient the rings of a level walk through, the bad-hit colour, the background
// and the fog tint. Authored content; the shop sells one item per scheme.
class ColorScheme {
public:
    int _id = 0;
    std::string name;             // for designers and content messages
    std::string _shopIconSprite;  // picture name
    std::vector<Engine::Color> _colorList;
    int _numberOfSteps = 1;  // rings per key colour
    Engine::Color _badHitColor;
    std::string _backgroundTexture;  // picture name
    Engine::Color _fogGradientColor;
    // The background picture's top and bottom colours; none: a hue of the picture's own.
    std::vector<Engine::Color> _backdropColors;

    int Id() const { return _id; }
    const std::string& ShopIconSprite() const { return _shopIconSprite; }
    const std::vector<Engine::Color>& ColorList() const { return _colorList; }
    int NumberOfSteps() const { return _numberOfSteps; }
    Engine::Color BadHitColor() const { return _badHitColor; }
    const std::string& BackgroundTexture() const { return _backgroundTexture; }
    Engine::Color FogGradientColor() const { return _fogGradientColor; }
    const std::vector<Engine::Color>& BackdropColors() const { return _backdropColors; }
};

}  // namespace Ringtower

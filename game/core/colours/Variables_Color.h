#pragma once
#include <vector>

#include "game/core/colours/ColorScheme.h"
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Every colour scheme in shop order (index 0 is a new player's), and the values of the one in play.
class Variables_Color : public Engine::Component {
public:
    // Scene field: set once when the scene is built; schemes are referred to by address.
    std::vector<ColorScheme> _colorSchemes;

    const std::vector<Engine::Color>& ColorList() const;
    int NumberOfSteps() const;
    Engine::Color BadHitColor() const;

    const std::vector<ColorScheme>& AllColorSchemes() const { return _colorSchemes; }
    // The list is never empty (the content loader refuses that); an index outside it is clamped.
    const ColorScheme& GetColorScheme(int index) const;
    // Its index in the list, -1 when it is not there (a boss's own scheme).
    int GetColorSchemeIndex(const ColorScheme& scheme) const;
    // The scheme with this id, or nullptr (an id from an older save).
    const ColorScheme* FindColorScheme(int id) const;
    // Drawn uniformly from indices 1 to count - 1: never the scheme every player already has.
    const ColorScheme& GetRandomColorScheme();
};

}  // namespace Ringtower

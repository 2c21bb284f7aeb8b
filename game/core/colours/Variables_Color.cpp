/*
 * Answers for the scheme in play and looks schemes up in the list. The plain getters ask
 * ColorManager afresh on each call, so they follow a change of scheme at once, and fall back to no
 * colours, 0 steps or black when none is active. The lookups hand out addresses inside
 * _colorSchemes, which growing or reordering the list would spoil.
 */
#include "game/core/colours/Variables_Color.h"

#include <algorithm>

#include "game/core/colours/ColorManager.h"
#include "game/core/registry/Core.h"
#include "platform/engine/random/Random.h"

namespace Ringtower {
namespace {
const ColorScheme* Active() {
    return Core::ColorManager ? Core::ColorManager->ActiveColorScheme : nullptr;
}
}  // namespace

const std::vector<Engine::Color>& Variables_Color::ColorList() const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::vector<Engine::Color> kNone;
    const ColorScheme* s = Active();
    return s ? s->ColorList() : kNone;
}

int Variables_Color::NumberOfSteps() const {
    const ColorScheme* s = Active();
    return s ? s->NumberOfSteps() : 0;
}

Engine::Color Variables_Color::BadHitColor() const {
    const ColorScheme* s = Active();
    return s ? s->BadHitColor() : Engine::Color::Black();
}

const ColorScheme& Variables_Color::GetColorScheme(int index) const {
    const int last = static_cast<int>(_colorSchemes.size()) - 1;
    // With four schemes, -1 gives index 0 and 9 gives index 3.
    return _colorSchemes[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

int Variables_Color::GetColorSchemeIndex(const ColorScheme& scheme) const {
    // Compares addresses, not contents: an equal copy of a listed scheme gives -1.
    for (std::size_t i = 0; i < _colorSchemes.size(); ++i)
        if (&_colorSchemes[i] == &scheme) return static_cast<int>(i);
    return -1;
}

const ColorScheme* Variables_Color::FindColorScheme(int id) const {
    for (const ColorScheme& s : _colorSchemes)
        if (s.Id() == id) return &s;
    return nullptr;
}

const ColorScheme& Variables_Color::GetRandomColorScheme() {
    const int count = static_cast<int>(_colorSchemes.size());
    if (count < 2) return GetColorScheme(0);
    return GetColorScheme(random().Range(1, count));
}

}  // namespace Ringtower

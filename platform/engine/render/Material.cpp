/*
 * Keeps named colours in a small list searched from the front, with at most one entry per name
 * because SetColor overwrites a match.
 */
#include "platform/engine/render/Material.h"

namespace Engine {

Material::Material(std::string name, Color color) : name_(std::move(name)) {
    // Stores the main colour at once, so HasProperty(kColor) holds from the start.
    SetColor(kColor, color);
}

void Material::SetColor(std::string_view property, Color c) {
    for (auto& [name, value] : colors_)
        if (name == property) {
            value = c;
            return;
        }
    colors_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& [name, value] : colors_)
        if (name == property) return value;
    // White leaves a colour unchanged when multiplied in; HasProperty tells a stored white from a
    // missing name.
    return Color::White();
}

bool Material::HasProperty(std::string_view property) const {
    for (const auto& entry : colors_)
        if (entry.first == property) return true;
    return false;
}

}  // namespace Engine

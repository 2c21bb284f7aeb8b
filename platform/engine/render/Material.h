#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math/Color.h"

namespace Engine {

// What a surface is drawn with: a main colour ("_Color"), more named colours (e.g. the particle
// tint "_TintColor") and a main picture. A Material is a value: a copy is an independent
// instance, so recolouring one ring's copy leaves the rings painted before as they were.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kTintColor = "_TintColor";

    explicit Material(std::string name = "Material", Color color = Color::White());

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color color() const { return GetColor(kColor); }
    void SetColor(Color c) { SetColor(kColor, c); }

    // Named colours. Setting an existing one does not allocate. An unknown name reads as white.
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }

    std::string mainTexture;  // picture name (see Resources); empty: none
    std::string shader;       // how the drawing side shades it, e.g. "unlit", "particle"; empty: default

    // A fresh independent copy, for code that keeps materials by shared pointer.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::string name_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace Engine

#pragma once
#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace Engine {
class Image;
class Material;
}  // namespace Engine

namespace Ringtower {

class ColorScheme;

// The colour scheme in play and the colour and paint material of each new ring.
class ColorManager : public Engine::Component {
public:
    // Scene fields.
    std::shared_ptr<Engine::Material> baseMaterial;         // model of every ring's paint
    std::shared_ptr<Engine::Material> paintBallMat;         // the paint balls
    std::shared_ptr<Engine::Material> paintSplatParticles;  // splash particles, tinted through "_TintColor"
    std::shared_ptr<Engine::Material> backgroundMat;        // its main picture is the scheme's background
    Engine::Image* fogGradientSprite = nullptr;
    std::shared_ptr<Engine::Material> badHitMaterial;

    const ColorScheme* standardColorScheme = nullptr;  // the player's choice
    const ColorScheme* ActiveColorScheme = nullptr;    // the scheme in play

    void SetColorScheme(const ColorScheme& colorScheme, bool isBossLevel);
    void EnterLevel();
    void GenerateColor();
    void GenerateMaterial();
    void NextColor() {
        GenerateColor();
        GenerateMaterial();
    }

    Engine::Color CurrentColor() const { return currentColor; }
    const std::shared_ptr<Engine::Material>& CurrentMaterial() const { return materialForNextLevel; }
    const std::shared_ptr<Engine::Material>& BadHitMaterial() const { return badHitMaterial; }

private:
    Engine::Color currentColor = Engine::Color::White();
    std::shared_ptr<Engine::Material> materialForNextLevel;
};

}  // namespace Ringtower

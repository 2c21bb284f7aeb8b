/*
 * Applies a colour scheme to the scene's materials and works out the paint of each ring from the
 * floor number. EnterLevel picks the scheme and SetColorScheme makes it active; GenerateColor
 * blends from the active scheme into currentColor, and GenerateMaterial copies that into the
 * materials. The steps must run in that order, or a ring gets the previous colour. Schemes are
 * held by address, so they must outlive their use here.
 */
#include "game/core/colours/ColorManager.h"

#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/levels/BossLevel.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Variables.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Image.h"

namespace Ringtower {

void ColorManager::SetColorScheme(const ColorScheme& colorScheme, bool isBossLevel) {
    // A boss scheme leaves the standard one alone, so EnterLevel can return to it on the next
    // ordinary level.
    if (!isBossLevel) standardColorScheme = &colorScheme;
    ActiveColorScheme = &colorScheme;
    if (badHitMaterial) badHitMaterial->SetColor(colorScheme.BadHitColor());
    if (backgroundMat) backgroundMat->mainTexture = colorScheme.BackgroundTexture();
    if (fogGradientSprite) fogGradientSprite->color = colorScheme.FogGradientColor();
}

void ColorManager::EnterLevel() {
    const Levels_BossLevels& bosses = *Levels::BossLevels;
    if (bosses.IsBossLevel() && bosses.CurrentBossLevel) {
        SetColorScheme(bosses.CurrentBossLevel->ColorScheme(), true);
        return;
    }
    // Before the shop has restored a choice the player has the first scheme, as a new player does.
    if (standardColorScheme) {
        SetColorScheme(*standardColorScheme, false);
    } else if (!Variables::Color->AllColorSchemes().empty()) {
        SetColorScheme(Variables::Color->GetColorScheme(0), false);
    }
}

void ColorManager::GenerateColor() {
    const ColorScheme* scheme = ActiveColorScheme;
    // With nothing to blend, currentColor keeps its last value.
    if (!scheme || scheme->ColorList().empty()) return;
    const auto& list = scheme->ColorList();
    const int n = static_cast<int>(list.size());
    // A step count of zero or less counts as 1, since the division and the remainder below need a
    // positive number.
    const int steps = scheme->NumberOfSteps() > 0 ? scheme->NumberOfSteps() : 1;
    const int f = Levels::Manager->CurrentFloor;
    int i = f / steps;
    if (i >= n) i = 0;
    // The last colour blends back towards the first. With 3 colours and 5 steps, floor 7 gives i =
    // 1, j = 2, t = 0.4, and floor 12 gives i = 2, j = 0, t = 0.4.
    const int j = i + 1 < n ? i + 1 : 0;
    const float t = static_cast<float>(f % steps) / static_cast<float>(steps);
    currentColor = Engine::Color::Lerp(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)], t);
}

void ColorManager::GenerateMaterial() {
    if (paintBallMat) paintBallMat->SetColor(currentColor);
    if (paintSplatParticles) paintSplatParticles->SetColor(Engine::Material::kTintColor, currentColor);
    // Each ring keeps its own copy, so the rings below stay the colour they were painted.
    materialForNextLevel = baseMaterial ? baseMaterial->Clone() : std::make_shared<Engine::Material>("RingPaint");
    materialForNextLevel->SetColor(currentColor);
}

}  // namespace Ringtower

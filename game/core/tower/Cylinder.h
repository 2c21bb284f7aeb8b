#pragma once
#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Material;
class Renderer;
class Template;
}  // namespace Engine

namespace Ringtower {

class CylinderSection;
struct LevelDataPreSplat;

// One ring of the tower (pooled): 18 sections around its vertical axis while it is in play, a
// solid painted ring once it is complete.
class Cylinder : public Engine::Component {
public:
    static constexpr int kSections = 18;

    // Scene fields.
    std::shared_ptr<const Engine::Template> sectionTemplate;
    Engine::GameObject* ringWave = nullptr;
    Engine::GameObject* cylinderComplete = nullptr;
    Engine::Renderer* cylinderCompleteRenderer = nullptr;
    Engine::GameObject* fireworks = nullptr;
    Engine::GameObject* cylinderGlow = nullptr;

    std::vector<CylinderSection*> cylinderSections;  // index order

    void Setup(const std::shared_ptr<Engine::Material>& paintMat, const LevelDataPreSplat& preSplats);
    void Reset();
    CylinderSection* FrontSection() const;
    void DoMoveDown(float time, float endY);
    void TriggerRingwave();
    void PaintAtEnd();
    void DoGlow();
    void Fireworks();
    // Hides the wave, glow and fireworks of an earlier use.
    void HideEffects();

    // Local rotation of section i: stood up by -90 about x, then turned about the ring's axis.
    static float SectionYaw(int i) { return 180.0f - 20.0f * static_cast<float>(i); }

private:
    Engine::Routine MoveDownRoutine(float endY);
    std::uint64_t moveRoutine_ = 0;
};

}  // namespace Ringtower

#pragma once
#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Ringtower {

class Cylinder;
class CylinderSection;

// Builds and keeps the rings of the tower, bottom (first built) to top.
class CylinderManager : public Engine::Component {
public:
    // Scene fields.
    std::shared_ptr<const Engine::Template> cylinderRootTemplate;
    Engine::GameObject* towerRoot = nullptr;

    std::vector<Cylinder*> allCylinders;
    Cylinder* CurrentCylinder = nullptr;

    // Rings kept once the tower is trimmed.
    static constexpr int kMaxCylinders = 16;

    void Reset();
    void NewCylinder(bool firstCylinder);
    CylinderSection* FrontSection() const;
    int CylinderCount() const { return static_cast<int>(allCylinders.size()); }
    Cylinder* CylinderAtIndex(int i) const;
    Engine::GameObject* TowerRoot() const { return towerRoot; }
    void ClearUpBottomCylinders();
};

}  // namespace Ringtower

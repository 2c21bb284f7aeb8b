#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class CylinderManager : public Engine::Component {
public:
    void Reset() {}
    Engine::GameObject* towerRoot = nullptr;
    Engine::GameObject* TowerRoot() const { return towerRoot; }
};

}  // namespace Ringtower

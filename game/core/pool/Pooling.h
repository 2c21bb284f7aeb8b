#pragma once
#include <vector>

#include "game/core/pool/PoolData.h"
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Keeps copies of templates so that play never creates objects once the pools are warm.
// Parked copies are inactive children of this component's object.
class Pooling : public Engine::Component {
public:
    std::vector<PoolData> poolDataList;

    // An active copy of the template, detached from the pool; nullptr (and an error line) when
    // no pool holds the template.
    Engine::GameObject* Spawn(const Engine::Template& tpl);
    void Despawn(Engine::GameObject& obj);

    void AddPool(const Engine::Template& tpl, int startCount);

protected:
    void Start() override;

private:
    Engine::Routine FillRoutine();
    Engine::GameObject& MakeCopy(PoolData& data);
};

}  // namespace Ringtower

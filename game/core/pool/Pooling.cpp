/*
 * Builds copies of templates ahead of need and hands them out again and again. Start spreads the
 * building over frames; Spawn takes the first inactive copy, or makes one more if all are in use.
 * A copy stays in its pool's list while it is out, so the active flag alone tells free from busy.
 * The list holds plain pointers, so a pooled copy must go back through Despawn and not be
 * destroyed.
 */
#include "game/core/pool/Pooling.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/log/Log.h"

namespace Ringtower {

void Pooling::AddPool(const Engine::Template& tpl, int startCount) {
    PoolData data;
    // Only the address is kept, so the template must outlive the pool, and Spawn must be given
    // that same object, not an equal one.
    data.poolTemplate = &tpl;
    data.startCount = startCount;
    // Reserves room for twice the starting copies, 20 for a count of 10, so some growth during
    // play needs no reallocation.
    data.pool.reserve(static_cast<std::size_t>(startCount > 0 ? startCount * 2 : 4));
    poolDataList.push_back(std::move(data));
}

void Pooling::Start() {
    StartRoutine(FillRoutine());
}

Engine::GameObject& Pooling::MakeCopy(PoolData& data) {
    Engine::GameObject& copy = scene().Instantiate(*data.poolTemplate);
    data.pool.push_back(&copy);
    return copy;
}

Engine::Routine Pooling::FillRoutine() {
    // Each pass makes at most one copy per pool, which spreads the cost. Start counts of 3 and 1
    // give two copies on the first pass and one on each of the next two; the fourth finds both
    // pools filled and ends the routine.
    for (int i = 0;; ++i) {
        std::size_t filled = 0;
        for (PoolData& data : poolDataList) {
            if (i < data.startCount) {
                Engine::GameObject& copy = MakeCopy(data);
                copy.SetParent(&gameObject());
                copy.SetActive(false);
            } else {
                ++filled;
            }
        }
        co_await Engine::NextFrame{};
        if (filled == poolDataList.size()) co_return;
    }
}

Engine::GameObject* Pooling::Spawn(const Engine::Template& tpl) {
    for (PoolData& data : poolDataList) {
        if (data.poolTemplate != &tpl) continue;
        for (Engine::GameObject* copy : data.pool) {
            if (copy->activeSelf()) continue;
            copy->SetActive(true);
            copy->SetParent(nullptr);
            return copy;
        }
        // The pool has no free copy: the new one joins the list and stays there, so the pool grows
        // to its peak use.
        return &MakeCopy(data);
    }
    Engine::Log::Error(tpl.name() + " IS NOT BEING POOLED!");
    return nullptr;
}

void Pooling::Despawn(Engine::GameObject& obj) {
    obj.SetParent(&gameObject());
    obj.SetActive(false);
}

}  // namespace Ringtower

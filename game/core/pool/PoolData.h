#pragma once
#include <vector>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Ringtower {

// One pool: copies of one template, parked or in use.
struct PoolData {
    const Engine::Template* poolTemplate = nullptr;  // also the key callers ask by
    std::vector<Engine::GameObject*> pool;
    int startCount = 0;
};

}  // namespace Ringtower

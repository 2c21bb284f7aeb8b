#pragma once
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Template;
class Text;
}  // namespace Engine

namespace Ringtower {

class Gem;
struct LevelDataPreSplat;

// The gem count (the game's currency), the gems on the ring in play and the on-screen counter.
class GemManager : public Engine::Component {
public:
    // Scene fields.
    const Engine::Template* gemTemplate = nullptr;
    Engine::Text* gemCounterText = nullptr;

    std::vector<Engine::GameObject*> gemList;  // gems on the ring in play
    int Gems = 0;

    void Reset();
    Engine::GameObject* SpawnGem();
    void CollectGem(Gem* gem);
    void CollectGem(Engine::GameObject* gem);
    void AwardGems(int value);
    void SetGems(int value) { SetGems(value, true); }
    // The load restores the count without a save of its own: it writes the record once at the end.
    void SetGems(int value, bool save);
    void SpendGems(int amount);
    void UpdateUI();
    void UpdateUI(int previousGems);

    // Section indices that get a gem on a ring with this layout. The list is reused by the next
    // call (no allocation per ring once warm).
    const std::vector<int>& CalculateGemsToPlace(const LevelDataPreSplat& layout);

    static constexpr int kMaxGemsPerRing = 3;

protected:
    void Awake() override;

private:
    Engine::Routine CounterRoll(int previousGems);
    void ShowCount(int value);

    std::vector<int> candidates_;
    std::vector<int> placed_;
};

}  // namespace Ringtower

/*
 * Keeps the gem count, tracks the gems spawned for the current ring and picks the sections that
 * receive them. SpawnGem records each gem in gemList, and Reset hands them back to the pool.
 * Awards and purchases change the count, start a rolling counter and save at once; collecting a
 * gem only updates the count and the text, leaving the save to a later SaveGame such as the one in
 * GameFlow::FinaliseGame.
 */
#include "game/core/gems/GemManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "game/core/gems/Gem.h"
#include "game/core/levels/LevelDataPreSplat.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/pool/Pooling.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {
// Gem counts stop at the ends of their range, as the statistics counters do.
int SaturatingAdd(int gems, std::int64_t delta) {
    // The sum is made in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647 instead
    // of overflowing.
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(gems) + delta,
                                                     std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void GemManager::Awake() {
    gemList.clear();
    gemList.reserve(8);
    // Neither list can outgrow the number of sections, so CalculateGemsToPlace never has to
    // allocate.
    candidates_.reserve(LevelDataPreSplat::kSections);
    placed_.reserve(LevelDataPreSplat::kSections);
}

void GemManager::Reset() {
    for (auto it = gemList.rbegin(); it != gemList.rend(); ++it) Core::Pooling->Despawn(**it);
    gemList.clear();
}

Engine::GameObject* GemManager::SpawnGem() {
    if (!gemTemplate) return nullptr;
    Engine::GameObject* gem = Core::Pooling->Spawn(*gemTemplate);
    if (gem) gemList.push_back(gem);
    return gem;
}

// The gem itself is not read: a null pointer still counts as one gem, which the overload below
// relies on.
void GemManager::CollectGem(Gem*) {
    Gems = SaturatingAdd(Gems, 1);
    UpdateUI();
}

void GemManager::CollectGem(Engine::GameObject* gem) {
    CollectGem(gem ? gem->GetComponent<Gem>() : nullptr);
}

void GemManager::AwardGems(int value) {
    // Only the display starts from the old count; Gems holds the new total before the save, so the
    // roll cannot affect what is stored.
    const int previous = Gems;
    Gems = SaturatingAdd(Gems, value);
    UpdateUI(previous);
    Core::SaveLoad->SaveGame();
}

void GemManager::SetGems(int value, bool save) {
    Gems = value;
    UpdateUI();
    if (save) Core::SaveLoad->SaveGame();
}

void GemManager::SpendGems(int amount) {
    const int previous = Gems;
    // Widened before the sign change, because the lowest int has no positive counterpart.
    Gems = SaturatingAdd(Gems, -static_cast<std::int64_t>(amount));
    UpdateUI(previous);
    Core::SaveLoad->SaveGame();
}

void GemManager::ShowCount(int value) {
    if (!gemCounterText) return;
    // Room for the longest int, "-2147483648", and its terminator.
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%d", value);
    gemCounterText->SetText(std::string_view(buffer, n > 0 ? static_cast<std::size_t>(n) : 0));
}

void GemManager::UpdateUI() {
    ShowCount(Gems);
}

void GemManager::UpdateUI(int previousGems) {
    StartRoutine(CounterRoll(previousGems));
}

Engine::Routine GemManager::CounterRoll(int previousGems) {
    double p = 0;
    for (;;) {
        // The roll lasts half a second on the game clock.
        p += 2 * clock().deltaTime();
        const float t = static_cast<float>(std::min(p, 1.0));
        // Gems is read again each frame, so the roll lands on the current count even if that
        // changes on the way. From 10 to 20, the counter shows 15 after a quarter of a second.
        const double value = static_cast<double>(previousGems) + (static_cast<double>(Gems) - previousGems) * t;
        // Halves go to the even neighbour (the default rounding mode).
        ShowCount(t >= 1 ? Gems : static_cast<int>(std::nearbyint(value)));
        co_await Engine::NextFrame{};
        if (p >= 1) co_return;
    }
}

const std::vector<int>& GemManager::CalculateGemsToPlace(const LevelDataPreSplat& layout) {
    placed_.clear();
    // Floor 0 gets no gems, floor 1 at most one, and floor 3 and above up to three.
    const int a = std::min(Levels::Manager->CurrentFloor, kMaxGemsPerRing);
    if (a <= 0) return placed_;
    Engine::Random& draws = random();
    int count = draws.Range(1, a + 1);
    // Limits the count to the unpainted sections: a draw of 3 with two of them free becomes 2.
    count = std::min(count, LevelDataPreSplat::kSections - layout.NumberOfFilledSpaces());

    candidates_.clear();
    for (int i = 0; i < LevelDataPreSplat::kSections; ++i)
        if (!layout.Paints(i)) candidates_.push_back(i);
    // Shuffles from the back: each pass swaps a random entry of the first n into place n - 1, so
    // the front of the list is a random pick without repeats. The whole list is shuffled whatever
    // the count, so five free sections take four draws whether one gem or three are placed.
    for (int n = static_cast<int>(candidates_.size()); n >= 2; --n) {
        const int k = draws.Range(0, n);
        std::swap(candidates_[static_cast<std::size_t>(k)], candidates_[static_cast<std::size_t>(n - 1)]);
    }
    for (int i = 0; i < count && i < static_cast<int>(candidates_.size()); ++i)
        placed_.push_back(candidates_[static_cast<std::size_t>(i)]);
    return placed_;
}

}  // namespace Ringtower

#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/core/Component.h"

namespace Engine {
class IAnalyticsSink;
}

namespace Ringtower {

// Sends the player events to the analytics sink, each with its integer parameters in a fixed
// order, and keeps the count of continues in the running game.
class AnalyticsManager : public Engine::Component {
public:
    AnalyticsManager();
    ~AnalyticsManager() override;

    int ContinuesThisLevel = 0;

    // Scene field: where events go; null means the platform's sink.
    Engine::IAnalyticsSink* sink = nullptr;
    // Hands a sink over to this component for the scene's lifetime and sends events there.
    void UseSink(std::unique_ptr<Engine::IAnalyticsSink> owned);

    void ResetContinues() { ContinuesThisLevel = 0; }

    void StartGame();
    void WinLevel();
    void FailLevel();
    void BossBeaten();
    void ContinueUsed();
    void LifeGained();
    void OpenChest();
    void PurchaseChest(int gemsBeforePurchase);
    void SlowMosBought(int gemsBeforePurchase);

private:
    Engine::IAnalyticsSink& Sink() const;
    static std::int32_t CurrentLevel();

    std::unique_ptr<Engine::IAnalyticsSink> owned_;
};

}  // namespace Ringtower

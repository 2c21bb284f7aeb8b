/*
 * Shows the chest price and sells a chest on a click. The balance is checked first; then the
 * purchase is reported, paid for and opened, in that order.
 */
#include "game/frontend/chests/Btn_ChestBuy.h"

#include <string>

#include "game/core/gems/GemManager.h"
#include "game/core/registry/Core.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "game/frontend/screens/ScreenManager.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

void Btn_ChestBuy::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_ChestBuy::Start() {
    if (priceText) priceText->SetText(std::to_string(Chests::Manager->ChestPrice));
}

void Btn_ChestBuy::OnClick() {
    // The debug switch sets the cost used for both the check and the payment.
    const int cost = Core::DebugSettings->ChestCostIs1Gem ? 1 : Chests::Manager->ChestPrice;
    const int gems = Core::GemManager->Gems;
    if (gems < cost) {
        Core::ScreenManager->GotoScreenAtPosition(kShortOfGemsPage);
        return;
    }
    // Reports the balance before payment: with 120 gems and a cost of 100 it passes 120.
    Core::AnalyticsManager->PurchaseChest(gems);
    // Paying first means that the save inside OpenChest runs after the gems are spent.
    Core::GemManager->SpendGems(cost);
    Chests::Opening->OpenChest();
}

}  // namespace Ringtower

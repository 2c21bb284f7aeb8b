#pragma once
#include <functional>

#include "platform/engine/ui/Button.h"

namespace Ringtower {

// Free gems: a rewarded video pays 250 gems; a failed one changes nothing.
class Btn_BuyGems : public Engine::Button {
public:
    static constexpr int kGemsForVideo = 250;

    void OnClick();

protected:
    void Awake() override;

private:
    std::function<void()> onReward_;
};

}  // namespace Ringtower

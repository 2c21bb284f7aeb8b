#pragma once
#include <string>

#include "platform/engine/ui/Button.h"

namespace Ringtower {

// Opens the cross-promotion link (a tracking link of another game, set by configuration).
class Btn_CrossPromo : public Engine::Button {
public:
    std::string crossPromoLink;

    void OnClick();

protected:
    void Awake() override;
};

}  // namespace Ringtower

#pragma once
#include "platform/engine/ui/Button.h"

namespace Ringtower {

// Asks the host activity to open its privacy page.
class Btn_DataManagement : public Engine::Button {
public:
    void OnClick();

protected:
    void Awake() override;
};

}  // namespace Ringtower

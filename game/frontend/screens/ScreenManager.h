#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class ScreenManager : public Engine::Component {
public:
    void HideGameUI(bool) {}
    void ShowFrontEndScreens(bool) {}
};

}  // namespace Ringtower

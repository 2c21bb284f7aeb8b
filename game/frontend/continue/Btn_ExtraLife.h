#pragma once
#include "platform/engine/ui/Button.h"

namespace Engine {
class Text;
}

namespace Ringtower {

// The start page's offer of an extra life for a rewarded video; deaf until the video's result.
class Btn_ExtraLife : public Engine::Button {
public:
    // Scene field.
    Engine::Text* watchText = nullptr;
    bool ignoreClicks = false;

    void ShowWatchText();
    void OnClick();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine RequestVideo();
};

}  // namespace Ringtower

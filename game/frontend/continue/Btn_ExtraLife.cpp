/*
 * Offers the video and ignores further clicks from the first one until ShowWatchText restores the
 * label and the button.
 */
#include "game/frontend/continue/Btn_ExtraLife.h"

#include "game/core/registry/Core.h"
#include "game/frontend/ads/AdManagerFacade.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

void Btn_ExtraLife::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_ExtraLife::Start() {
    ShowWatchText();
}

void Btn_ExtraLife::ShowWatchText() {
    if (watchText) watchText->SetText("获取额外生命!");
    ignoreClicks = false;
}

void Btn_ExtraLife::OnClick() {
    if (ignoreClicks) return;
    // Set before the request, so a result that arrives during the call is not locked out again
    // afterwards.
    ignoreClicks = true;
    StartRoutine(RequestVideo());
}

// Never suspends: it asks for the video and ends without waiting for the result.
Engine::Routine Btn_ExtraLife::RequestVideo() {
    if (watchText) watchText->SetText("加载中...");
    Core::AdManager->ShowExtraLifeVideo();
    co_return;
}

}  // namespace Ringtower

/*
 * Labels the pop-up with the level won, passing LevelLabel the number minus one.
 */
#include "game/frontend/continue/WinPopup.h"

#include "game/core/flow/GameFlow.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

void WinPopup::Setup(int levelNumber) {
    if (levelText) levelText->SetText(GameFlow::LevelLabel(levelNumber - 1));
}

}  // namespace Ringtower

/*
 * Compares the wall clock with the extra life's end time each frame and switches between the offer
 * button and the countdown.
 */
#include "game/frontend/screens/StartScreen.h"

#include <cstdio>

#include "game/core/lives/Lives.h"
#include "game/core/registry/Core.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/WallClock.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

std::string StartScreen::TimerLabel(std::chrono::system_clock::duration left) {
    long long total = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    if (total < 0) total = 0;
    char buf[16];
    // Whole hours are dropped: 3725 seconds are 62 minutes and 5 seconds, shown as 02:05.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", (total / 60) % 60, total % 60);
    return buf;
}

void StartScreen::Update() {
    const auto now = Engine::WallClock::Now();
    const auto end = Core::Lives->ExtraLifeEndTime;
    // At the exact end time the life still counts as running, and the label reads 00:00.
    const bool lifeRunning = !(now > end);
    if (extraLifeButton) extraLifeButton->SetActive(!lifeRunning);
    if (lifeTimerGroup) lifeTimerGroup->SetActive(lifeRunning);
    if (lifeRunning && timerText) timerText->SetText(TimerLabel(end - now));
}

}  // namespace Ringtower

#pragma once
#include "apps/ringtower/RingtowerOptions.h"
#include "game/autoplay/AutoplayOptions.h"

namespace RingtowerApp {

// The bot's options as the command line gives them.
Ringtower::AutoplayOptions AutoplayOptionsFrom(const RingtowerOptions& options);

// Runs the game without a window on the fixed-step clock; returns the exit code.
int RunHeadless(const RingtowerOptions& options);

}  // namespace RingtowerApp

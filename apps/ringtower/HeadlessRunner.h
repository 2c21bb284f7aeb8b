#pragma once
#include "apps/ringtower/RingtowerOptions.h"

namespace RingtowerApp {

// Runs the game without a window on the fixed-step clock; returns the exit code.
int RunHeadless(const RingtowerOptions& options);

}  // namespace RingtowerApp

#pragma once
#include <ostream>

#include "apps/ringtower/BalanceOptions.h"

namespace RingtowerApp {

// `ringtower balance`: each level of the range is played `runs` times by the human player model,
// every game from a fresh saved state set to that level and seeded by its level and run. The games
// are shared among worker processes: the scene keeps process-wide state (registries, the canvas list,
// the current event system, the device clock), so one process plays one scene at a time. Prints the
// table, writes DIR/balance.csv and DIR/balance.png; a progress line goes to `progress`.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& progress);

}  // namespace RingtowerApp

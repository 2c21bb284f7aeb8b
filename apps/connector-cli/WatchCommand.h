#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "apps/connector-cli/ClientSetup.h"

namespace ConnectorCli {

// "watch PATH": the matching request observable, refreshed by pushes that the push poller
// fetches from the backend (and on its timer with --interval). Prints one JSON line
// {"path": ..., "answer": {...}} per answer delivered, the first for the current state.
class WatchCommand {
public:
    struct Options {
        std::string Path;
        std::optional<double> IntervalSeconds;
        std::optional<std::int64_t> Count;  // exit 0 after this many lines
        // Without a count a watch runs until stopped, unless a time-out is given.
        std::optional<std::chrono::milliseconds> Timeout;
        std::int32_t PollWaitMillis = 20000;
    };

    static int Run(ClientSetup& client, const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace ConnectorCli

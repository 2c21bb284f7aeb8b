#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/connector-cli/ClientSetup.h"

namespace ConnectorCli {

// "send CLASS": queues one catalogue request, runs frames until it is answered and prints the
// decoded answer (stdout, exit 0) or "error: MESSAGE (REASON)" (stderr, exit 1).
class SendCommand {
public:
    struct Options {
        std::string ClassName;
        nlohmann::json Fields = nlohmann::json::object();
        std::chrono::milliseconds Timeout{60000};
        std::optional<std::int32_t> RetryLimit;  // none: retry until the time-out
        bool ShowCredentials = false;
    };

    static int Run(ClientSetup& client, const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace ConnectorCli

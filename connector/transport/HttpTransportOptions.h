#pragma once

#include <optional>
#include <string>

namespace VelmoraConnector {

// Settings of the libcurl transport. Certificate and host-name verification are always
// on; `caFile` only replaces the system's trusted authorities (e.g. a loopback server's
// own CA in tests and development).
struct HttpTransportOptions {
    std::optional<std::string> caFile;
    long connectTimeoutSeconds = 30;
    long transferTimeoutSeconds = 120;
};

}  // namespace VelmoraConnector

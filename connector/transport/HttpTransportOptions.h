#pragma once

#include <cstddef>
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
    // A transfer whose answer grows past this is aborted as a transport failure (its
    // message names the limit). Real answers are kilobytes; this only stops a hostile or
    // broken server from filling the memory.
    std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes;
    static constexpr std::size_t kDefaultMaxAnswerBytes = 64u << 20;
};

}  // namespace VelmoraConnector

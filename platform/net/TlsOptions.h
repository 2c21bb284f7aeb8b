#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Net {

// Transport settings. Certificate and host-name checks are always on; a CA file only
// changes whom we trust (a test or loopback server's own certificate authority).
struct TlsOptions {
    std::optional<std::string> caFile;
    long connectTimeoutSeconds = 30;
    long transferTimeoutSeconds = 120;
    // An answer body past this many bytes aborts the transfer (0: no limit).
    std::size_t maxAnswerBytes = 0;
};

}  // namespace Net

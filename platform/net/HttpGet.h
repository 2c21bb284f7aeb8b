#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/net/TlsOptions.h"

namespace Net {

// A GET that could not complete (no connection, time-out, a certificate that fails the checks,
// a body over the size limit). HTTP error statuses are not failures here: the caller reads them.
class TransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One blocking GET, for worker threads (never the frame). Certificate and host-name checks are
// always on; redirects are not followed.
class HttpGet {
public:
    struct Options {
        TlsOptions tls;
        // The whole transfer, connecting included; 0 leaves only tls.transferTimeoutSeconds.
        long timeoutMilliseconds = 0;
        // A peer cannot make us hold more than this.
        std::size_t maxBodyBytes = 32u * 1024u * 1024u;
    };
    struct Result {
        long status = 0;
        std::string body;
        std::string contentType;
    };

    // Throws TransferError when the transfer fails.
    static Result Fetch(const std::string& url, const Options& options);
};

}  // namespace Net

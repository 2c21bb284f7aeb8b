#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/net/TlsOptions.h"

namespace Net {

// A GET that could not complete (no connection, time-out, a certificate that fails the checks,
// a body over the size limit, an unzipping ratio over the limit, cancelled). HTTP error statuses are not failures here:
// the caller reads them.
class TransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TransferCancelled : public TransferError {
public:
    using TransferError::TransferError;
};

// One blocking GET, for worker threads (never the frame). Certificate and host-name checks are
// always on; redirects are not followed.
class HttpGet {
public:
    struct Options {
        TlsOptions tls;
        // The whole transfer, connecting included; 0 leaves only tls.transferTimeoutSeconds.
        long timeoutMilliseconds = 0;
        // A peer cannot make us hold more than this, counted after unzipping.
        std::size_t maxBodyBytes = 32u * 1024u * 1024u;
        // A compressed answer that unzips to more than this many times its bytes on the wire is
        // refused once it has unzipped past maxExpansionFreeBytes (0: no check): a small bomb then
        // costs neither the time nor the memory of the whole limit.
        std::size_t maxExpansion = 0;
        std::size_t maxExpansionFreeBytes = 1024u * 1024u;
        // Set from any thread to end the transfer within a few tens of milliseconds.
        std::shared_ptr<const std::atomic<bool>> cancelled;
    };
    struct Result {
        long status = 0;
        std::string body;
        std::string contentType;
    };

    // Throws TransferError when the transfer fails; TransferCancelled when `cancelled` was set.
    static Result Fetch(const std::string& url, const Options& options);
};

}  // namespace Net

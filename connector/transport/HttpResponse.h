#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/crypto/Bytes.h"

namespace VelmoraConnector {

// One transfer in progress, polled by the queue once per frame.
class HttpResponse {
public:
    virtual ~HttpResponse() = default;

    // The transfer has ended, successfully or not. Polling advances it; it never blocks.
    virtual bool Done() = 0;
    // Failed below HTTP (connection, name resolution, time-out, TLS, broken stream); an HTTP
    // status of any value is not an error.
    virtual bool Error() = 0;
    virtual std::string ErrorMessage() = 0;
    virtual std::int32_t Status() = 0;
    virtual const Bytes& Body() = 0;
    // An answer header (case-insensitive name; the last one when repeated); null when absent
    // or when the transport does not keep headers.
    virtual std::optional<std::string> GetHeader(const std::string&) { return std::nullopt; }
};

}  // namespace VelmoraConnector

#pragma once

#include <stdexcept>

namespace VelmoraConnector {

// A cipher, digest or compression failure: wrong key length, a cipher text that is not
// whole blocks, bad padding, a corrupt gzip stream.
class CryptographicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace VelmoraConnector

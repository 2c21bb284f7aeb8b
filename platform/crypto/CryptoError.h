#pragma once

#include <stdexcept>
#include <string>

namespace Crypto {

// Raised by every wrapper here when the library refuses an operation (bad key length,
// bad padding, corrupt stream); carries the library's own reason text.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Crypto

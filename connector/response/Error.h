#pragma once

#include <string>

namespace VelmoraConnector {

// Any failure handed to a receiver.
class Error {
public:
    explicit Error(std::string message) : Message(std::move(message)) {}
    virtual ~Error() = default;

    std::string Message;
};

}  // namespace VelmoraConnector

#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace DevServer {

// A refusal the client receives as status 500 and an encrypted {"message","description"} record.
class ServerFailure : public std::runtime_error {
public:
    ServerFailure(std::string message, std::string description)
        : std::runtime_error(message + ": " + description),
          Message(std::move(message)),
          Description(std::move(description)) {}

    std::string Message;
    std::string Description;
};

}  // namespace DevServer

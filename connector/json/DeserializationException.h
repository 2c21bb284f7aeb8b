#pragma once

#include <stdexcept>
#include <string>

namespace VelmoraConnector {

// A JSON text that cannot be read as the record asked for: not JSON, or a value of the
// wrong kind. Path() names the member where reading stopped ("" for the top level).
class DeserializationException : public std::runtime_error {
public:
    explicit DeserializationException(const std::string& reason, std::string path = {});

    const std::string& Reason() const { return reason_; }
    const std::string& Path() const { return path_; }
    // The same failure, one level further out (e.g. "user" then "user.abTests[2]").
    DeserializationException Within(const std::string& member) const;

private:
    std::string reason_;
    std::string path_;
};

}  // namespace VelmoraConnector

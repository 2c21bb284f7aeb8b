#pragma once

#include <stdexcept>

namespace VelmoraConnector {

// A configuration file or object that is missing a member or has a malformed one.
class ConnectorConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace VelmoraConnector

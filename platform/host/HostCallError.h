#pragma once
#include <stdexcept>
#include <string>

namespace Host {

// A host method that could not be called: no activity, no such method, arguments of the wrong
// kind, or a failure inside the host. It reaches whoever made the call.
class HostCallError : public std::runtime_error {
public:
    explicit HostCallError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Host

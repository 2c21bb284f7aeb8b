#pragma once
#include <stdexcept>

namespace VokCenterTool {

// An operation called in a state that does not allow it (a future read or completed too early
// or twice).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace VokCenterTool

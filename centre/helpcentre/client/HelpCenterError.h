#pragma once
#include <stdexcept>

namespace VokCenterTool {

// A help-centre list that could not be had: an error status, an answer that does not decode.
// Transfer failures arrive as Net::TransferError.
class HelpCenterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace VokCenterTool

#pragma once
#include <stdexcept>
#include <string>

namespace VokCenterTool {

// A help-centre list that could not be had: an error status, an answer that does not decode.
// Transfer failures arrive as Net::TransferError.
class HelpCenterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    HelpCenterError(const std::string& message, int status) : std::runtime_error(message), status_(status) {}

    // The HTTP status the help desk refused the list with (404: no such list in that language);
    // 0 when the failure was no status.
    int Status() const { return status_; }

private:
    int status_ = 0;
};

}  // namespace VokCenterTool

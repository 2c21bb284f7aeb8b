#pragma once
#include <optional>
#include <string>

namespace VokCenterTool {

// The help centre's web client: one blocking GET of a text, over HTTPS with the certificate and
// host name always checked. Made for one download and then dropped.
class VokWebClient {
public:
    // The whole request's time-out; truncated to whole milliseconds. A value that is not a
    // positive number falls back to the default (libcurl would read 0 as "wait forever").
    float TimeOutSeconds = 10.0f;
    // Whom to trust besides the system's certificate authorities (a local help desk's own CA).
    std::optional<std::string> CaFile;

    long TimeOutMilliseconds() const;
    // The answer's body as UTF-8 text. Throws Net::TransferError when the transfer fails and
    // HelpCenterError for an address that is not https or on a status other than 2xx.
    std::string DownloadString(const std::string& address) const;
};

}  // namespace VokCenterTool

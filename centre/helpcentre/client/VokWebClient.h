#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace VokCenterTool {

// The help centre's web client: one blocking GET of a text, over HTTPS with the certificate and
// host name always checked. Made for one download and then dropped.
class VokWebClient {
public:
    // A page holds at most 100 records; 4 MiB gives each of 100 articles 40 KiB of HTML, several
    // times a long help article, while a page of empty records that size decodes in well under
    // a second and is never held as a tree. Counted after unzipping.
    static constexpr std::size_t kMaxAnswerBytes = 4u * 1024u * 1024u;
    // JSON with HTML in it unzips to a few times, rarely twenty times, its size; a page of empty
    // records unzips to about a thousand times.
    static constexpr std::size_t kMaxExpansion = 100;

    // The whole request's time-out; truncated to whole milliseconds. A value that is not a
    // positive number falls back to the default (libcurl would read 0 as "wait forever").
    float TimeOutSeconds = 10.0f;
    // Whom to trust besides the system's certificate authorities (a local help desk's own CA).
    std::optional<std::string> CaFile;
    // When set, the download ends by then whatever its time-out (a list's pages share one).
    std::optional<std::chrono::steady_clock::time_point> Deadline;
    // When set and raised (from any thread), a download in flight ends at once.
    std::shared_ptr<const std::atomic<bool>> Cancelled;

    long TimeOutMilliseconds() const;
    // The answer's body as UTF-8 text. Throws Net::TransferError when the transfer fails (too
    // large, too compressed, out of time, cancelled) and HelpCenterError for an address that is
    // not https or on a status other than 2xx.
    std::string DownloadString(const std::string& address) const;
};

}  // namespace VokCenterTool

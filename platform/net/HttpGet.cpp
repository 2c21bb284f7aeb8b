/*
 * Runs one blocking HTTP GET on the calling thread and returns its status, body and content type,
 * or throws. Fetch configures an easy handle, Perform drives it to its end, and libcurl hands the
 * decoded body piece by piece to OnBody meanwhile. OnBody enforces the size limits but can only
 * refuse bytes, so it leaves the reason as a flag in the Sink. Fetch then tests cancellation,
 * those flags and libcurl's own code in that order, which gives the most specific error.
 */
#include "platform/net/HttpGet.h"

#include <memory>

#include <curl/curl.h>

#include "platform/net/CurlGlobal.h"

namespace Net {
namespace {

// How long one wait on the sockets may last: what a cancellation may take to be seen.
constexpr int kPollMilliseconds = 25;

struct Sink {
    CURL* easy;
    std::string* body;
    const HttpGet::Options* options;
    bool overflowed = false;
    bool overExpanded = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t length = size * count;
    // The body never grows past maxBodyBytes, so this subtraction cannot wrap; adding the lengths
    // instead could. With a limit of 100 and 90 held, a piece of 10 fits and one of 11 stops the
    // transfer before it is stored.
    if (length > sink->options->maxBodyBytes - sink->body->size()) {
        sink->overflowed = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body->append(data, length);
    const std::size_t expansion = sink->options->maxExpansion;
    if (expansion > 0 && sink->body->size() > sink->options->maxExpansionFreeBytes) {
        // The bytes on the wire, before libcurl unzips them.
        curl_off_t wire = 0;
        curl_easy_getinfo(sink->easy, CURLINFO_SIZE_DOWNLOAD_T, &wire);
        // A wire count of zero would divide by zero, so it skips the check. The quotient is a
        // whole number: 2,100,000 bytes held from 20,000 received gives 105, which stops a
        // transfer whose limit is 100.
        if (wire > 0 && sink->body->size() / static_cast<std::size_t>(wire) >= expansion) {
            sink->overExpanded = true;
            return 0;
        }
    }
    return length;
}

template <class T>
void SetOption(CURL* easy, CURLoption option, T value) {
    // curl_easy_setopt is variadic and converts nothing, so T must already be the type libcurl
    // reads: numeric options need a long, hence 1L and not 1 in the calls below.
    if (const CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK)
        throw TransferError(std::string("cannot set up the transfer: ") + curl_easy_strerror(code));
}

bool Cancelled(const HttpGet::Options& options) {
    // Without a flag the transfer cannot be cancelled.
    return options.cancelled && options.cancelled->load();
}

// Runs the transfer on a multi handle of its own, looking at the cancellation between short
// waits (curl_easy_perform would only look at it about once a second).
CURLcode Perform(CURL* easy, const HttpGet::Options& options, bool& cancelled) {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi) throw TransferError("curl_multi_init failed");
    if (curl_multi_add_handle(multi.get(), easy) != CURLM_OK) throw TransferError("cannot start the transfer");
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running > 0) {
        if (Cancelled(options)) {
            cancelled = true;
            break;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // The wait ends early when a socket has work, and is skipped once the transfer is done.
        if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    int left = 0;
    // The transfer's own outcome arrives as a message, which has to be read before the handle is
    // removed. After a cancellation there is normally none and the result stays CURLE_OK, so the
    // caller must look at `cancelled` first.
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

}  // namespace

HttpGet::Result HttpGet::Fetch(const std::string& url, const Options& options) {
    CurlGlobal::Ensure();
    if (Cancelled(options)) throw TransferCancelled("GET " + url + ": cancelled");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) throw TransferError("curl_easy_init failed");
    CURL* easy = handle.get();
    Result result;
    Sink sink{easy, &result.body, &options};
    // Zeroed so that an empty first character later means libcurl left no detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    SetOption(easy, CURLOPT_URL, url.c_str());
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(easy, CURLOPT_HTTPGET, 1L);
    SetOption(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    SetOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    SetOption(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for time-outs, which would be unsound on worker threads.
    SetOption(easy, CURLOPT_NOSIGNAL, 1L);
    SetOption(easy, CURLOPT_FOLLOWLOCATION, 0L);
    SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    SetOption(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode
    if (options.tls.caFile) SetOption(easy, CURLOPT_CAINFO, options.tls.caFile->c_str());
    SetOption(easy, CURLOPT_CONNECTTIMEOUT, options.tls.connectTimeoutSeconds);
    // One of the two total limits is set, never both; 1500 here means 1.5 seconds.
    if (options.timeoutMilliseconds > 0)
        SetOption(easy, CURLOPT_TIMEOUT_MS, options.timeoutMilliseconds);
    else
        SetOption(easy, CURLOPT_TIMEOUT, options.tls.transferTimeoutSeconds);

    bool cancelled = false;
    const CURLcode code = Perform(easy, options, cancelled);
    if (cancelled) throw TransferCancelled("GET " + url + ": cancelled");
    if (sink.overflowed)
        throw TransferError("GET " + url + ": the answer is larger than " + std::to_string(options.maxBodyBytes) +
                            " bytes");
    if (sink.overExpanded)
        throw TransferError("GET " + url + ": the answer unzips to more than " + std::to_string(options.maxExpansion) +
                            " times its size");
    if (code != CURLE_OK) {
        const std::string reason = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        throw TransferError("GET " + url + ": " + reason);
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    // The text belongs to the easy handle, so it is copied before the handle goes; without the
    // header contentType stays empty.
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) result.contentType = type;
    return result;
}

}  // namespace Net

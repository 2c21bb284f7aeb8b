/*
 * Runs one blocking GET on a libcurl handle of its own and returns the status, body and content
 * type, or throws TransferError. Fetch sets the options, then curl_easy_perform hands the body
 * piece by piece to OnBody, which appends it to the result through a Sink on Fetch's stack. If a
 * piece would pass the size limit, OnBody raises a flag that Fetch tests before the curl code, so
 * the error names the limit instead of a general write failure.
 */
#include "platform/net/HttpGet.h"

#include <memory>

#include <curl/curl.h>

#include "platform/net/CurlGlobal.h"

namespace Net {
namespace {

struct Sink {
    std::string* body;
    std::size_t limit;
    bool overflowed = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t length = size * count;
    // The sum may equal the limit. With a limit of 10 and 8 bytes held, a piece of 2 is taken,
    // while a piece of 3 is refused whole.
    if (sink->body->size() + length > sink->limit) {
        sink->overflowed = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body->append(data, length);
    return length;
}

template <class T>
void SetOption(CURL* easy, CURLoption option, T value) {
    // curl_easy_setopt is variadic and converts nothing, so numeric options must arrive as long:
    // 1L, not 1.
    if (const CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK)
        throw TransferError(std::string("cannot set up the transfer: ") + curl_easy_strerror(code));
}

}  // namespace

HttpGet::Result HttpGet::Fetch(const std::string& url, const Options& options) {
    CurlGlobal::Ensure();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) throw TransferError("curl_easy_init failed");
    CURL* easy = handle.get();
    Result result;
    Sink sink{&result.body, options.maxBodyBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    SetOption(easy, CURLOPT_URL, url.c_str());
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(easy, CURLOPT_HTTPGET, 1L);
    SetOption(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    SetOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    // libcurl keeps this pointer, so the buffer has to live until the transfer ends.
    SetOption(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for time-outs, which would disturb a process with several
    // threads.
    SetOption(easy, CURLOPT_NOSIGNAL, 1L);
    SetOption(easy, CURLOPT_FOLLOWLOCATION, 0L);
    SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    SetOption(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode
    if (options.tls.caFile) SetOption(easy, CURLOPT_CAINFO, options.tls.caFile->c_str());
    SetOption(easy, CURLOPT_CONNECTTIMEOUT, options.tls.connectTimeoutSeconds);
    if (options.timeoutMilliseconds > 0)
        SetOption(easy, CURLOPT_TIMEOUT_MS, options.timeoutMilliseconds);
    else
        SetOption(easy, CURLOPT_TIMEOUT, options.tls.transferTimeoutSeconds);

    const CURLcode code = curl_easy_perform(easy);
    if (sink.overflowed)
        throw TransferError("GET " + url + ": the answer is larger than " + std::to_string(options.maxBodyBytes) +
                            " bytes");
    if (code != CURLE_OK) {
        const std::string reason = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        throw TransferError("GET " + url + ": " + reason);
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) result.contentType = type;
    return result;
}

}  // namespace Net

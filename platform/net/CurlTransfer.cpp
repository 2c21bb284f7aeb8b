/*
 * Wraps one libcurl easy handle from set-up to result. A constructor or factory configures it,
 * Start puts it on the shared multi handle, and from then on libcurl calls OnBody and OnHeader
 * from inside CurlMulti::Perform to collect the answer. OnDone then records the status or the
 * error and detaches the handle. libcurl holds pointers into this object, to its buffers as well
 * as the object itself, so it must stay at one address while the handle lives.
 */
#include "platform/net/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <curl/curl.h>

#include "platform/net/CurlMulti.h"

namespace Net {
namespace {
// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter too: tolower is undefined for negative char values.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() of the reverse search is the position just after the last non-space, so " 1 \r\n"
    // ends as "1". Text that is all spaces is already empty by now.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// curl_easy_setopt is variadic and cannot convert its argument, so T must be exactly the type the
// option expects: a long is written 1L, a size is cast to curl_off_t.
template <class T>
void SetOption(CURL* easy, CURLoption option, T value) {
    CURLcode code = curl_easy_setopt(easy, option, value);
    if (code != CURLE_OK)
        throw std::runtime_error(std::string("cannot set up the transfer: ") + curl_easy_strerror(code));
}

void CheckMime(CURLcode code) {
    if (code != CURLE_OK) throw std::runtime_error(std::string("cannot build the form: ") + curl_easy_strerror(code));
}
}  // namespace

CurlTransfer::CurlTransfer(std::shared_ptr<CurlMulti> multi, Unconfigured) : multi_(std::move(multi)) {
    easy_ = curl_easy_init();
    if (easy_ == nullptr) throw std::runtime_error("curl_easy_init failed");
}

// The constructors below delegate to the one above, so a throw from their bodies runs the
// destructor, which frees whatever was set up.
CurlTransfer::CurlTransfer(std::shared_ptr<CurlMulti> multi, const std::string& url, std::vector<std::uint8_t> body,
                           const HeaderList& headers, const TlsOptions& options)
    : CurlTransfer(std::move(multi), Unconfigured{}) {
    // libcurl keeps just a pointer to the body, so the bytes have to be in the member before their
    // address is passed on, and must not change until the transfer ends.
    sent_ = std::move(body);
    Configure(url, headers, options);
    auto* easy = static_cast<CURL*>(easy_);
    SetOption(easy, CURLOPT_POST, 1L);
    // Never a null pointer: libcurl would then read the body from standard input.
    static const char empty[] = "";
    SetOption(easy, CURLOPT_POSTFIELDS, sent_.empty() ? empty : reinterpret_cast<const char*>(sent_.data()));
    // With an explicit size a zero byte inside the body does not end it.
    SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent_.size()));
}

std::unique_ptr<CurlTransfer> CurlTransfer::PostForm(std::shared_ptr<CurlMulti> multi, const std::string& url,
                                                     std::vector<MultipartPart> parts, const HeaderList& headers,
                                                     const TlsOptions& options) {
    // Owned from the start, so a throw further down runs the destructor and frees the handle. The
    // constructor is private, which rules out make_unique.
    std::unique_ptr<CurlTransfer> transfer(new CurlTransfer(std::move(multi), Unconfigured{}));
    transfer->Configure(url, headers, options);
    auto* easy = static_cast<CURL*>(transfer->easy_);
    curl_mime* mime = curl_mime_init(easy);
    if (mime == nullptr) throw std::runtime_error("out of memory for the form");
    // Handed over before any part is added, so that a failing part does not leak the form.
    transfer->mime_ = mime;
    for (const auto& part : parts) {
        curl_mimepart* field = curl_mime_addpart(mime);
        if (field == nullptr) throw std::runtime_error("out of memory for the form");
        // libcurl copies names and data, so the parts need not outlive this call.
        CheckMime(curl_mime_name(field, part.name.c_str()));
        CheckMime(curl_mime_data(field, reinterpret_cast<const char*>(part.data.data()), part.data.size()));
        if (part.fileName) CheckMime(curl_mime_filename(field, part.fileName->c_str()));
        if (part.contentType) CheckMime(curl_mime_type(field, part.contentType->c_str()));
    }
    SetOption(easy, CURLOPT_MIMEPOST, mime);
    return transfer;
}

std::unique_ptr<CurlTransfer> CurlTransfer::Get(std::shared_ptr<CurlMulti> multi, const std::string& url,
                                                const HeaderList& headers, const TlsOptions& options) {
    std::unique_ptr<CurlTransfer> transfer(new CurlTransfer(std::move(multi), Unconfigured{}));
    transfer->Configure(url, headers, options);
    SetOption(static_cast<CURL*>(transfer->easy_), CURLOPT_HTTPGET, 1L);
    return transfer;
}

void CurlTransfer::Configure(const std::string& url, const HeaderList& headers, const TlsOptions& options) {
    auto* easy = static_cast<CURL*>(easy_);
    SetOption(easy, CURLOPT_URL, url.c_str());
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The body goes as is: no "Expect: 100-continue" round trip.
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        std::string line = name + ": " + value;
        // On failure curl_slist_append returns null and leaves the old list as it was, so list is
        // overwritten only after the check; otherwise it could no longer be freed.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr) {
            curl_slist_free_all(list);
            throw std::runtime_error("out of memory for request headers");
        }
        list = grown;
    }
    // A name with nothing after the colon tells libcurl to leave that header out.
    curl_slist* withExpect = curl_slist_append(list, "Expect:");
    if (withExpect == nullptr) {
        curl_slist_free_all(list);
        throw std::runtime_error("out of memory for request headers");
    }
    // Stored before the next option can throw, so the destructor frees it. libcurl does not copy
    // the list, which has to last as long as the transfer.
    headerList_ = withExpect;
    SetOption(easy, CURLOPT_HTTPHEADER, withExpect);
    SetOption(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    SetOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(this));
    SetOption(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    SetOption(easy, CURLOPT_HEADERDATA, static_cast<void*>(this));
    SetOption(easy, CURLOPT_PRIVATE, static_cast<void*>(this));
    SetOption(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    // Keeps libcurl from using signals for time-outs, which does not go well with several threads.
    SetOption(easy, CURLOPT_NOSIGNAL, 1L);
    // A redirect is not followed: the caller gets its 3xx status and can read the target with
    // Header("Location").
    SetOption(easy, CURLOPT_FOLLOWLOCATION, 0L);
    SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host asked for; VERIFYPEER alone checks
    // just the chain.
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options.caFile) SetOption(easy, CURLOPT_CAINFO, options.caFile->c_str());
    SetOption(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    SetOption(easy, CURLOPT_TIMEOUT, options.transferTimeoutSeconds);
    maxAnswerBytes_ = options.maxAnswerBytes;
    // Refuses at once an answer that announces its size; chunked ones are cut in OnBody.
    if (maxAnswerBytes_ > 0) SetOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswerBytes_));
}

// The order matters: the easy handle leaves the multi handle before it is cleaned up, and the
// header list and form it refers to are freed after it.
CurlTransfer::~CurlTransfer() {
    if (added_) multi_->Remove(*this);
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (headerList_ != nullptr) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
    if (mime_ != nullptr) curl_mime_free(static_cast<curl_mime*>(mime_));
}

void CurlTransfer::Start() {
    if (added_) return;
    multi_->Add(*this);
    // Set after Add, which may throw, but before Perform, which may already finish the transfer;
    // OnDone relies on the flag to detach it.
    added_ = true;
    // One non-blocking step so that connecting begins now rather than next frame.
    multi_->Perform();
}

// Called by CurlMulti::Perform once the transfer has ended, well or not. An HTTP error is no
// failure here: a 404 answer leaves failed_ false and status_ at 404. Without any response the
// status stays 0.
void CurlTransfer::OnDone(int curlCode) {
    finished_ = true;
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
    status_ = status;
    if (curlCode != CURLE_OK) {
        failed_ = true;
        // A body cut off in OnBody arrives as a plain write error, so tooLarge_ is what tells it
        // apart. The partial body is dropped and its memory given back.
        if (tooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
            errorMessage_ = "the answer is larger than the limit of " + std::to_string(maxAnswerBytes_) + " bytes";
            received_.clear();
            received_.shrink_to_fit();
        } else {
            // libcurl does not fill the buffer for every error; the general text for the code then
            // stands in.
            errorMessage_ = errorBuffer_[0] != '\0' ? std::string(errorBuffer_)
                                                    : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        }
    }
    // The transfer is over: take it off the multi handle so it costs nothing more.
    if (added_) {
        multi_->Remove(*this);
        added_ = false;
    }
}

std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::size_t length = size * count;
    // Since received_ never outgrows the limit, the subtraction cannot wrap, as adding the sizes
    // could. With a limit of 1000 and 900 bytes held, a chunk of 100 is kept and one of 101
    // refused.
    if (transfer->maxAnswerBytes_ > 0 && length > transfer->maxAnswerBytes_ - transfer->received_.size()) {
        transfer->tooLarge_ = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    transfer->received_.insert(transfer->received_.end(), data, data + length);
    return length;
}

std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::size_t length = size * count;
    // libcurl hands over one header line at a time, not zero-terminated, hence the length.
    std::string line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->responseHeaders_.clear();  // a new response (after 100 Continue or a redirect)
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        // Split at the first colon, so "X-Time: 10:30\r\n" gives "X-Time" and "10:30". The blank
        // line that ends the headers has no colon and is passed over.
        transfer->responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return length;
}

std::optional<std::string> CurlTransfer::Header(const std::string& name) const {
    // Stays empty when the header is absent, whereas a header sent without a value gives an empty
    // string.
    std::optional<std::string> found;
    for (const auto& [key, value] : responseHeaders_) {
        if (EqualsIgnoreCase(key, name)) found = value;
    }
    return found;
}

}  // namespace Net

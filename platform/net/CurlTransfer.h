#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/MultipartPart.h"
#include "platform/net/TlsOptions.h"

namespace Net {

class CurlMulti;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One transfer on a multi handle: a POST of a raw body, a multipart form POST or a GET.
// Start() returns at once; the state is read live after the owner's CurlMulti::Perform().
class CurlTransfer {
public:
    CurlTransfer(std::shared_ptr<CurlMulti> multi, const std::string& url, std::vector<std::uint8_t> body,
                 const HeaderList& headers, const TlsOptions& options);
    // A multipart/form-data POST of `parts` in order; libcurl writes the boundary and the
    // Content-Type header.
    static std::unique_ptr<CurlTransfer> PostForm(std::shared_ptr<CurlMulti> multi, const std::string& url,
                                                  std::vector<MultipartPart> parts, const HeaderList& headers,
                                                  const TlsOptions& options);
    // A GET; the answer body is kept as bytes, whatever its type.
    static std::unique_ptr<CurlTransfer> Get(std::shared_ptr<CurlMulti> multi, const std::string& url,
                                             const HeaderList& headers, const TlsOptions& options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    void Start();

    bool Finished() const { return finished_; }
    bool Failed() const { return failed_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    long Status() const { return status_; }
    const std::vector<std::uint8_t>& Body() const { return received_; }
    // Case-insensitive; the last value wins when a header repeats.
    std::optional<std::string> Header(const std::string& name) const;

private:
    friend class CurlMulti;
    struct Unconfigured {};
    CurlTransfer(std::shared_ptr<CurlMulti> multi, Unconfigured);
    // What every kind of transfer shares: address, headers, callbacks, TLS and time-outs.
    void Configure(const std::string& url, const HeaderList& headers, const TlsOptions& options);
    void OnDone(int curlCode);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::shared_ptr<CurlMulti> multi_;
    void* easy_ = nullptr;        // CURL*
    void* headerList_ = nullptr;  // curl_slist*
    void* mime_ = nullptr;        // curl_mime*
    std::vector<std::uint8_t> sent_;
    std::vector<std::uint8_t> received_;
    HeaderList responseHeaders_;
    char errorBuffer_[256] = {};
    std::size_t maxAnswerBytes_ = 0;  // 0: no limit
    bool tooLarge_ = false;
    bool added_ = false;
    bool finished_ = false;
    bool failed_ = false;
    std::string errorMessage_;
    long status_ = 0;
};

}  // namespace Net

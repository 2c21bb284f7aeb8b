#pragma once

#include <memory>

namespace Net {

class CurlTransfer;

// One libcurl multi handle. Perform() advances every transfer without waiting and
// marks the finished ones; callers poll it from their frame.
class CurlMulti : public std::enable_shared_from_this<CurlMulti> {
public:
    static std::shared_ptr<CurlMulti> Create();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    void Perform();
    int RunningTransfers() const { return running_; }

private:
    friend class CurlTransfer;
    CurlMulti();
    void Add(CurlTransfer& transfer);
    void Remove(CurlTransfer& transfer);

    void* handle_ = nullptr;  // CURLM*
    int running_ = 0;
};

}  // namespace Net

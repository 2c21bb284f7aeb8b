#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/transport/HttpResponse.h"

namespace Net {
class CurlMulti;
class CurlTransfer;
}  // namespace Net

namespace VelmoraConnector {

// A libcurl transfer read live: each poll advances the shared multi handle without
// waiting.
class WebRequestHttpResponse : public HttpResponse {
public:
    WebRequestHttpResponse(std::shared_ptr<Net::CurlMulti> multi, std::unique_ptr<Net::CurlTransfer> transfer);
    ~WebRequestHttpResponse() override;

    bool Done() override;
    bool Error() override;
    std::string ErrorMessage() override;
    std::int32_t Status() override;
    const Bytes& Body() override;
    std::optional<std::string> GetHeader(const std::string& name) override;

private:
    void Poll();

    std::shared_ptr<Net::CurlMulti> multi_;
    std::unique_ptr<Net::CurlTransfer> transfer_;
};

}  // namespace VelmoraConnector

#pragma once

#include <memory>
#include <string>

#include "connector/transport/HttpExecutor.h"
#include "connector/transport/HttpTransportOptions.h"

namespace Net {
class CurlMulti;
}

namespace VelmoraConnector {

// HTTP(S) POST over libcurl's multi interface.
class WebRequestHttpExecutor : public HttpExecutor {
public:
    explicit WebRequestHttpExecutor(HttpTransportOptions options = {});
    ~WebRequestHttpExecutor() override;

    std::shared_ptr<HttpResponse> Request(const std::string& url, const Bytes& body,
                                          const HttpHeaders& headers) override;

    const HttpTransportOptions& Options() const { return options_; }

private:
    HttpTransportOptions options_;
    std::shared_ptr<Net::CurlMulti> multi_;
};

}  // namespace VelmoraConnector

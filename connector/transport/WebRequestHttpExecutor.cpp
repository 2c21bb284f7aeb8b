#include "connector/transport/WebRequestHttpExecutor.h"

#include "connector/transport/HttpExecutorFactory.h"
#include "connector/transport/WebRequestHttpResponse.h"
#include "platform/net/CurlMulti.h"
#include "platform/net/CurlTransfer.h"

namespace VelmoraConnector {

WebRequestHttpExecutor::WebRequestHttpExecutor(HttpTransportOptions options)
    : options_(std::move(options)), multi_(Net::CurlMulti::Create()) {}

WebRequestHttpExecutor::~WebRequestHttpExecutor() = default;

std::shared_ptr<HttpResponse> WebRequestHttpExecutor::Request(const std::string& url, const Bytes& body,
                                                              const HttpHeaders& headers) {
    Net::TlsOptions tls;
    tls.caFile = options_.caFile;
    tls.connectTimeoutSeconds = options_.connectTimeoutSeconds;
    tls.transferTimeoutSeconds = options_.transferTimeoutSeconds;
    tls.maxAnswerBytes = options_.maxAnswerBytes;
    auto transfer = std::make_unique<Net::CurlTransfer>(multi_, url, body, headers, tls);
    transfer->Start();
    return std::make_shared<WebRequestHttpResponse>(multi_, std::move(transfer));
}

std::shared_ptr<HttpExecutor> HttpExecutorFactory::Create() {
    return std::make_shared<WebRequestHttpExecutor>();
}

std::shared_ptr<HttpExecutor> HttpExecutorFactory::Create(const HttpTransportOptions& options) {
    return std::make_shared<WebRequestHttpExecutor>(options);
}

}  // namespace VelmoraConnector

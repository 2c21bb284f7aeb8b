/*
 * Turns each HTTP call into a libcurl transfer that is started at once and handed back as a
 * response for the caller to poll. The request methods differ in how they build the transfer; they
 * share one multi handle and the options given at construction, and they all end in Started. The
 * factory functions at the end give out the same executor behind its interface.
 */
#include "connector/transport/WebRequestHttpExecutor.h"

#include "connector/transport/HttpExecutorFactory.h"
#include "connector/transport/WebRequestHttpResponse.h"
#include "platform/net/CurlMulti.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/TlsOptions.h"

namespace VelmoraConnector {

WebRequestHttpExecutor::WebRequestHttpExecutor(HttpTransportOptions options)
    : options_(std::move(options)), multi_(Net::CurlMulti::Create()) {}

WebRequestHttpExecutor::~WebRequestHttpExecutor() = default;

namespace {
// Built anew for each transfer from the executor's options, so every kind of request gets the same
// CA file, time limits and answer size limit.
Net::TlsOptions Tls(const HttpTransportOptions& options) {
    Net::TlsOptions tls;
    tls.caFile = options.caFile;
    tls.connectTimeoutSeconds = options.connectTimeoutSeconds;
    tls.transferTimeoutSeconds = options.transferTimeoutSeconds;
    tls.maxAnswerBytes = options.maxAnswerBytes;
    return tls;
}
}  // namespace

std::shared_ptr<HttpResponse> WebRequestHttpExecutor::Request(const std::string& url, const Bytes& body,
                                                              const HttpHeaders& headers) {
    return Started(std::make_unique<Net::CurlTransfer>(multi_, url, body, headers, Tls(options_)));
}

std::shared_ptr<HttpResponse> WebRequestHttpExecutor::PostForm(const std::string& url, const FormParts& parts,
                                                               const HttpHeaders& headers) {
    std::vector<Net::MultipartPart> form;
    form.reserve(parts.size());
    // Copies each part, as the caller keeps its own list; the copy is then moved into the
    // transfer.
    for (const auto& part : parts) form.push_back({part.name, part.data, part.fileName, part.contentType});
    return Started(Net::CurlTransfer::PostForm(multi_, url, std::move(form), headers, Tls(options_)));
}

std::shared_ptr<HttpResponse> WebRequestHttpExecutor::Get(const std::string& url, const HttpHeaders& headers) {
    return Started(Net::CurlTransfer::Get(multi_, url, headers, Tls(options_)));
}

// Start comes before the move, which leaves the local pointer null. The response also takes a
// share of the multi handle, so it can still be polled after the executor is gone.
std::shared_ptr<HttpResponse> WebRequestHttpExecutor::Started(std::unique_ptr<Net::CurlTransfer> transfer) {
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

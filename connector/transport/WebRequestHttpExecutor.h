/*
 * Keeps one set of options and one multi handle per executor and gives both to each transfer it
 * starts. Nothing here waits for an answer: the returned response is what drives the transfer on.
 */
#pragma once

#include <memory>
#include <string>

#include "connector/transport/HttpExecutor.h"
#include "connector/transport/HttpTransportOptions.h"

namespace Net {
class CurlMulti;
class CurlTransfer;
struct TlsOptions;
}  // namespace Net

namespace VelmoraConnector {

// HTTP(S) over libcurl's multi interface: raw POSTs, form POSTs and GETs, all polled.
class WebRequestHttpExecutor : public HttpExecutor {
public:
    // With no argument the default options apply; the factory's Create without parameters relies
    // on this.
    explicit WebRequestHttpExecutor(HttpTransportOptions options = {});
    ~WebRequestHttpExecutor() override;

    std::shared_ptr<HttpResponse> Request(const std::string& url, const Bytes& body,
                                          const HttpHeaders& headers) override;
    std::shared_ptr<HttpResponse> PostForm(const std::string& url, const FormParts& parts,
                                           const HttpHeaders& headers) override;
    std::shared_ptr<HttpResponse> Get(const std::string& url, const HttpHeaders& headers) override;

    const HttpTransportOptions& Options() const { return options_; }

private:
    // Takes over a transfer that has not been started yet.
    std::shared_ptr<HttpResponse> Started(std::unique_ptr<Net::CurlTransfer> transfer);

    HttpTransportOptions options_;
    // Shared with the responses, so the handle lives until the last of them and the executor are
    // gone.
    std::shared_ptr<Net::CurlMulti> multi_;
};

}  // namespace VelmoraConnector

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connector/transport/HttpExecutor.h"

namespace ConnectorCli {

// Sits between the queue and the real transport and remembers why the last transfer failed
// (the queue's own error says only that it gave up), so the user sees the real reason: for
// TLS, the certificate problem.
class TransportWatch : public VelmoraConnector::HttpExecutor {
public:
    explicit TransportWatch(std::shared_ptr<VelmoraConnector::HttpExecutor> inner) : inner_(std::move(inner)) {}

    std::shared_ptr<VelmoraConnector::HttpResponse> Request(const std::string& url, const VelmoraConnector::Bytes& body,
                                                            const VelmoraConnector::HttpHeaders& headers) override;
    // Image transfers go straight through: their failures are reported by the image verbs.
    std::shared_ptr<VelmoraConnector::HttpResponse> PostForm(const std::string& url,
                                                             const VelmoraConnector::FormParts& parts,
                                                             const VelmoraConnector::HttpHeaders& headers) override {
        return inner_->PostForm(url, parts, headers);
    }
    std::shared_ptr<VelmoraConnector::HttpResponse> Get(const std::string& url,
                                                        const VelmoraConnector::HttpHeaders& headers) override {
        return inner_->Get(url, headers);
    }

    // The last transport failure seen so far (checked at each call), if any; an answer that is
    // not the service's (a status other than 200 and 500) counts as one.
    std::optional<std::string> LastFailure();
    // A failure no retry can mend: the server's certificate was refused.
    static bool IsCertificateFailure(const std::string& message);
    // Nothing answered at the address: the connection was refused (or the host is unreachable).
    static bool IsRefusedConnection(const std::string& message);

private:
    std::shared_ptr<VelmoraConnector::HttpExecutor> inner_;
    std::vector<std::shared_ptr<VelmoraConnector::HttpResponse>> inFlight_;
    std::optional<std::string> lastFailure_;
};

}  // namespace ConnectorCli

#include "apps/connector-cli/TransportWatch.h"

namespace ConnectorCli {

std::shared_ptr<VelmoraConnector::HttpResponse> TransportWatch::Request(const std::string& url,
                                                                        const VelmoraConnector::Bytes& body,
                                                                        const VelmoraConnector::HttpHeaders& headers) {
    LastFailure();  // keeps the previous transfer's reason
    last_ = inner_->Request(url, body, headers);
    return last_;
}

std::optional<std::string> TransportWatch::LastFailure() {
    // Done() is what the queue polls too: asking it here only advances the transfer.
    if (last_ && last_->Done() && last_->Error()) lastFailure_ = last_->ErrorMessage();
    return lastFailure_;
}

bool TransportWatch::IsCertificateFailure(const std::string& message) {
    // libcurl's texts for a refused peer: "SSL certificate problem: ...", "SSL: no alternative
    // certificate subject name matches ...", "SSL: certificate subject name ... does not match".
    return message.find("certificate") != std::string::npos;
}

}  // namespace ConnectorCli

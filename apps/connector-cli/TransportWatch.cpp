#include "apps/connector-cli/TransportWatch.h"

namespace ConnectorCli {

std::shared_ptr<VelmoraConnector::HttpResponse> TransportWatch::Request(const std::string& url,
                                                                        const VelmoraConnector::Bytes& body,
                                                                        const VelmoraConnector::HttpHeaders& headers) {
    LastFailure();  // keeps the reasons of transfers that ended meanwhile
    auto response = inner_->Request(url, body, headers);
    if (response) inFlight_.push_back(response);
    return response;
}

std::optional<std::string> TransportWatch::LastFailure() {
    // Done() is what the queue polls too: asking it here only advances the transfer. Several
    // may be under way (a watch's push poll beside the queue's request).
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        auto& response = **it;
        if (!response.Done()) {
            ++it;
            continue;
        }
        if (response.Error()) {
            lastFailure_ = response.ErrorMessage();
        } else if (response.Status() != 200 && response.Status() != 500) {
            lastFailure_ = "the server answered with status " + std::to_string(response.Status());
        }
        it = inFlight_.erase(it);
    }
    return lastFailure_;
}

bool TransportWatch::IsCertificateFailure(const std::string& message) {
    // libcurl's texts for a refused peer: "SSL certificate problem: ...", "SSL: no alternative
    // certificate subject name matches ...", "SSL: certificate subject name ... does not match".
    return message.find("certificate") != std::string::npos;
}

bool TransportWatch::IsRefusedConnection(const std::string& message) {
    // libcurl's texts for a connection nobody took: "Failed to connect to HOST port N after
    // 0 ms: Couldn't connect to server" (or "...: Connection refused").
    return message.find("Couldn't connect to server") != std::string::npos ||
           message.find("Connection refused") != std::string::npos;
}

}  // namespace ConnectorCli

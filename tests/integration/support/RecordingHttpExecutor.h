#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connector/queue/IClock.h"
#include "connector/transport/HttpExecutor.h"

namespace IntegrationTests {

// Passes every request on to the real transport and notes, on the queue's clock, when each
// attempt started and when the queue first saw it done, with how it ended.
class RecordingHttpExecutor : public VelmoraConnector::HttpExecutor {
public:
    struct Attempt {
        std::string Url;
        double StartedAt = 0;
        std::optional<double> DoneAt;
        bool TransportError = false;
        std::string ErrorMessage;
        int Status = 0;
    };

    RecordingHttpExecutor(std::shared_ptr<VelmoraConnector::HttpExecutor> inner,
                          std::shared_ptr<VelmoraConnector::IClock> clock);

    std::shared_ptr<VelmoraConnector::HttpResponse> Request(const std::string& url, const VelmoraConnector::Bytes& body,
                                                            const VelmoraConnector::HttpHeaders& headers) override;

    const std::vector<std::shared_ptr<Attempt>>& Attempts() const { return attempts_; }

private:
    std::shared_ptr<VelmoraConnector::HttpExecutor> inner_;
    std::shared_ptr<VelmoraConnector::IClock> clock_;
    std::vector<std::shared_ptr<Attempt>> attempts_;
};

}  // namespace IntegrationTests

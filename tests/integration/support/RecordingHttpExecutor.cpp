/*
 * Wraps a transport so that each request leaves an Attempt record behind. Request() creates the
 * record and returns a response wrapper that forwards to the real response and fills in the
 * outcome when polled. The executor's list and the wrapper share the record, so a test sees the
 * result appear in Attempts() and can still read it after the queue has dropped the response.
 */
#include "tests/integration/support/RecordingHttpExecutor.h"

#include <utility>

namespace IntegrationTests {
namespace {

class RecordingResponse : public VelmoraConnector::HttpResponse {
public:
    RecordingResponse(std::shared_ptr<VelmoraConnector::HttpResponse> inner,
                      std::shared_ptr<RecordingHttpExecutor::Attempt> attempt,
                      std::shared_ptr<VelmoraConnector::IClock> clock)
        : inner_(std::move(inner)), attempt_(std::move(attempt)), clock_(std::move(clock)) {}

    bool Done() override {
        const bool done = inner_->Done();
        // An empty `DoneAt` marks the first poll that finds the response finished. Later polls
        // skip the block, so the time and outcome stay those of that first sight, however often
        // the caller asks.
        if (done && !attempt_->DoneAt) {
            attempt_->DoneAt = clock_->Now();
            attempt_->TransportError = inner_->Error();
            attempt_->ErrorMessage = inner_->ErrorMessage();
            attempt_->Status = inner_->Status();
        }
        return done;
    }
    bool Error() override { return inner_->Error(); }
    std::string ErrorMessage() override { return inner_->ErrorMessage(); }
    std::int32_t Status() override { return inner_->Status(); }
    const VelmoraConnector::Bytes& Body() override { return inner_->Body(); }

private:
    std::shared_ptr<VelmoraConnector::HttpResponse> inner_;
    std::shared_ptr<RecordingHttpExecutor::Attempt> attempt_;
    std::shared_ptr<VelmoraConnector::IClock> clock_;
};

}  // namespace

RecordingHttpExecutor::RecordingHttpExecutor(std::shared_ptr<VelmoraConnector::HttpExecutor> inner,
                                             std::shared_ptr<VelmoraConnector::IClock> clock)
    : inner_(std::move(inner)), clock_(std::move(clock)) {}

std::shared_ptr<VelmoraConnector::HttpResponse> RecordingHttpExecutor::Request(
    const std::string& url, const VelmoraConnector::Bytes& body, const VelmoraConnector::HttpHeaders& headers) {
    auto attempt = std::make_shared<Attempt>();
    attempt->Url = url;
    attempt->StartedAt = clock_->Now();
    // Listed before the inner request is made, so an attempt shows up even if that call throws;
    // attempts are therefore in the order they were started.
    attempts_.push_back(attempt);
    return std::make_shared<RecordingResponse>(inner_->Request(url, body, headers), attempt, clock_);
}

}  // namespace IntegrationTests

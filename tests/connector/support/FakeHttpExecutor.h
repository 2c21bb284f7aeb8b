#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "connector/crypto/Bytes.h"
#include "connector/json/JsonValue.h"
#include "connector/transport/HttpExecutor.h"

namespace ConnectorTests {

class FakeHttpResponse : public VelmoraConnector::HttpResponse {
public:
    bool done = false;
    bool error = false;
    std::string errorMessage;
    std::int32_t status = 0;
    VelmoraConnector::Bytes body;
    int polls = 0;

    bool Done() override {
        ++polls;
        return done;
    }
    bool Error() override { return error; }
    std::string ErrorMessage() override { return errorMessage; }
    std::int32_t Status() override { return status; }
    const VelmoraConnector::Bytes& Body() override { return body; }
};

// What the queue sent, decrypted with the shared key and the header's vector.
struct SentRequest {
    std::string url;
    VelmoraConnector::Bytes body;
    VelmoraConnector::HttpHeaders headers;
    VelmoraConnector::Bytes vector;
    VelmoraConnector::JsonValue json;
    std::shared_ptr<FakeHttpResponse> response;

    std::string Header(const std::string& name) const;
    std::string Uri(const std::string& apiUrl) const { return url.substr(apiUrl.size()); }
};

// A scripted server: each request takes the next scripted reply (or stays pending when
// none is scripted). Answers are encrypted with the request's own key and vector, as the
// real server does.
class FakeHttpExecutor : public VelmoraConnector::HttpExecutor {
public:
    struct Reply {
        enum class Kind { Status, TransportFailure, Pending, Throw, RawBody } kind = Kind::Pending;
        std::int32_t status = 200;
        std::string body;
        VelmoraConnector::Bytes rawBody;
    };

    explicit FakeHttpExecutor(VelmoraConnector::Bytes key) : key_(std::move(key)) {}

    std::shared_ptr<VelmoraConnector::HttpResponse> Request(const std::string& url, const VelmoraConnector::Bytes& body,
                                                            const VelmoraConnector::HttpHeaders& headers) override;

    FakeHttpExecutor& Ok(const VelmoraConnector::JsonValue& answer) { return Status(200, answer.dump()); }
    FakeHttpExecutor& Status(std::int32_t status, const std::string& plainBody);
    FakeHttpExecutor& ServerError(const std::string& message, const std::string& description = "");
    FakeHttpExecutor& TransportFailure(const std::string& message = "Couldn't connect to server");
    FakeHttpExecutor& Pending();
    FakeHttpExecutor& Throw();
    // A body sent as is (not encrypted).
    FakeHttpExecutor& Raw(std::int32_t status, VelmoraConnector::Bytes body);

    // Completes the last request that is still pending.
    void CompleteOk(const VelmoraConnector::JsonValue& answer);

    std::vector<SentRequest> sent;

private:
    void Apply(const Reply& reply, SentRequest& request);
    VelmoraConnector::Bytes key_;
    std::deque<Reply> script_;
};

}  // namespace ConnectorTests

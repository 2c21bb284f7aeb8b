/*
 * Plays a scripted server for the connector tests, so no network is involved. The builder methods
 * append replies to the script, and Request takes them off the front in the same order. Request
 * also decrypts what it was handed and records it in the public list of sent requests, where tests
 * can inspect it. Apply turns a reply into the state of the response object that the caller polls.
 * A request left pending can be answered later through CompleteOk, which goes through the same
 * Apply.
 */
#include "tests/connector/support/FakeHttpExecutor.h"

#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"

namespace ConnectorTests {
using namespace VelmoraConnector;

// The name must match exactly, including case; the first match wins and a missing header gives an
// empty string.
std::string SentRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key == name) return value;
    }
    return {};
}

FakeHttpExecutor& FakeHttpExecutor::Status(std::int32_t status, const std::string& plainBody) {
    Reply reply;
    reply.kind = Reply::Kind::Status;
    reply.status = status;
    reply.body = plainBody;
    script_.push_back(reply);
    return *this;
}

FakeHttpExecutor& FakeHttpExecutor::ServerError(const std::string& message, const std::string& description) {
    return Status(500, JsonValue{{"message", message}, {"description", description}}.dump());
}

FakeHttpExecutor& FakeHttpExecutor::TransportFailure(const std::string& message) {
    Reply reply;
    reply.kind = Reply::Kind::TransportFailure;
    reply.body = message;
    script_.push_back(reply);
    return *this;
}

FakeHttpExecutor& FakeHttpExecutor::Pending() {
    // A default Reply has the Pending kind, so this entry keeps one request open while later
    // entries still wait their turn.
    script_.push_back(Reply{});
    return *this;
}

FakeHttpExecutor& FakeHttpExecutor::Throw() {
    Reply reply;
    reply.kind = Reply::Kind::Throw;
    script_.push_back(reply);
    return *this;
}

FakeHttpExecutor& FakeHttpExecutor::Raw(std::int32_t status, Bytes body) {
    Reply reply;
    reply.kind = Reply::Kind::RawBody;
    reply.status = status;
    reply.rawBody = std::move(body);
    script_.push_back(reply);
    return *this;
}

void FakeHttpExecutor::Apply(const Reply& reply, SentRequest& request) {
    auto& response = *request.response;
    switch (reply.kind) {
        case Reply::Kind::Pending:
            // Returning here skips the done flag below, which is what keeps the request open.
            return;
        case Reply::Kind::TransportFailure:
            response.error = true;
            response.errorMessage = reply.body;
            break;
        case Reply::Kind::Status:
            response.status = reply.status;
            // The answer is encrypted with the vector this request carried, so the vector must be
            // filled in before Apply runs.
            response.body = Encryption::Encrypt(
                {reinterpret_cast<const std::uint8_t*>(reply.body.data()), reply.body.size()}, key_, request.vector);
            break;
        case Reply::Kind::RawBody:
            response.status = reply.status;
            response.body = reply.rawBody;
            break;
        case Reply::Kind::Throw:
            break;
    }
    response.done = true;
}

std::shared_ptr<HttpResponse> FakeHttpExecutor::Request(const std::string& url, const Bytes& body,
                                                        const HttpHeaders& headers) {
    // An empty script leaves this default in place, and its kind is Pending.
    Reply reply;
    if (!script_.empty()) {
        reply = script_.front();
        script_.pop_front();
    }
    // The entry is already off the script, but nothing is added to the sent list for a refused
    // request.
    if (reply.kind == Reply::Kind::Throw) throw std::runtime_error("transport refused the request");

    SentRequest request;
    request.url = url;
    request.body = body;
    request.headers = headers;
    request.vector = Encryption::StringToByteArray(request.Header("payload-session"));
    Bytes plain = Encryption::Decrypt(body, key_, request.vector);
    request.json = JsonValue::parse(plain.begin(), plain.end());
    request.response = std::make_shared<FakeHttpResponse>();
    Apply(reply, request);
    // The stored copy shares the response pointer with the caller, so a later CompleteOk is seen
    // by whoever is polling.
    sent.push_back(request);
    return request.response;
}

void FakeHttpExecutor::CompleteOk(const JsonValue& answer) {
    // Walks from newest to oldest; with requests A and B both pending, the first call answers B
    // and the next one A.
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
        if (!it->response->done) {
            Reply reply;
            reply.kind = Reply::Kind::Status;
            reply.status = 200;
            reply.body = answer.dump();
            Apply(reply, *it);
            return;
        }
    }
    throw std::logic_error("no pending request to complete");
}

}  // namespace ConnectorTests

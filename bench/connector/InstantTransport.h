#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "connector/crypto/Encryption.h"
#include "connector/transport/HttpExecutor.h"
#include "connector/transport/HttpResponse.h"

namespace VelmoraConnector {

// A stand-in transport that answers every request at once with the same text, encrypted with
// the request's own vector as the service does, so what is timed is the client's work.
class InstantTransport : public HttpExecutor {
public:
    class InstantResponse : public HttpResponse {
    public:
        explicit InstantResponse(Bytes body) : body_(std::move(body)) {}
        bool Done() override { return true; }
        bool Error() override { return false; }
        std::string ErrorMessage() override { return {}; }
        std::int32_t Status() override { return 200; }
        const Bytes& Body() override { return body_; }

    private:
        Bytes body_;
    };

    InstantTransport(Bytes key, std::string answer) : key_(std::move(key)), answer_(std::move(answer)) {}
    std::shared_ptr<HttpResponse> Request(const std::string&, const Bytes&, const HttpHeaders& headers) override {
        return Answer(headers);
    }
    // What the stand-in does per request, also called alone to time it.
    std::shared_ptr<HttpResponse> Answer(const HttpHeaders& headers) const {
        Bytes vector;
        for (const auto& [name, value] : headers) {
            if (name == "payload-session") vector = Encryption::StringToByteArray(value);
        }
        return std::make_shared<InstantResponse>(
            Encryption::Encrypt({reinterpret_cast<const std::uint8_t*>(answer_.data()), answer_.size()}, key_, vector));
    }

private:
    Bytes key_;
    std::string answer_;
};

}  // namespace VelmoraConnector

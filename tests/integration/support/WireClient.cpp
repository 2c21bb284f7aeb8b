/*
 * Builds, signs, encrypts and posts requests by hand, then tries to decrypt the answer. Send()
 * does the whole path: it fills in the timestamp and ticket, encrypts under a fresh vector and
 * hands the bytes to Post(). Tests can also call Ticket(), Encrypt() and Post() on their own to
 * send something malformed at a chosen step. Failures on the way back are reported in the Reply
 * rather than thrown.
 */
#include "tests/integration/support/WireClient.h"

#include <chrono>
#include <utility>

#include <httplib.h>

#include "platform/crypto/AesCbc.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha1.h"

namespace IntegrationTests {
namespace {

// The caller's digit table decides the letter case: byte 0xAF becomes "af" for the ticket and "AF"
// for the vector header.
std::string Hex(const std::uint8_t* data, std::size_t size, const char* digits) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(digits[data[i] >> 4]);
        text.push_back(digits[data[i] & 0x0F]);
    }
    return text;
}

// The view does not own its bytes, so `text` must outlive its use.
Crypto::ByteView View(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

WireClient::WireClient(int port, std::filesystem::path caFile, Secrets secrets)
    : port_(port), caFile_(std::move(caFile)), secrets_(std::move(secrets)) {}

std::int64_t WireClient::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// `timestamp` and `ticket` start as null, which tells Send() to fill them in. The missing session
// is a JSON null as well, and Ticket() then signs with the fallback text.
nlohmann::json WireClient::Common(std::int32_t applicationId, const std::string& version, std::int64_t userId,
                                  const std::optional<std::string>& session) {
    return nlohmann::json{
        {"userId", userId},
        {"applicationId", applicationId},
        {"applicationKey", nullptr},
        {"timestamp", nullptr},
        {"localTimestamp", std::to_string(NowMs())},
        {"version", version},
        {"session", session ? nlohmann::json(*session) : nlohmann::json(nullptr)},
        {"ticket", nullptr},
        {"platform", "test"},
        {"locale", "en-US"},
        {"premium", false},
        {"deviceModel", "wire-client"},
        {"osVersion", "linux"},
        {"applicationActivityStatus", nullptr},
        {"tracks", nullptr},
    };
}

// SHA-1 over salt, version, method, session and timestamp, joined without separators in this
// order. The method is the last path segment: "user/login" signs "login". The request must hold
// `version`, `session` and a string `timestamp`, since a const lookup does not add missing members
// and get() throws on another type.
std::string WireClient::Ticket(const std::string& uri, const nlohmann::json& request) const {
    const auto slash = uri.rfind('/');
    const std::string method = slash == std::string::npos ? uri : uri.substr(slash + 1);
    std::string text = secrets_.SigningSalt;
    if (request["version"].is_string()) text += request["version"].get<std::string>();
    text += method;
    text += request["session"].is_null() ? secrets_.SessionFallback : request["session"].get<std::string>();
    text += request["timestamp"].get<std::string>();
    const auto digest = Crypto::Sha1::Digest(View(text));
    return Hex(digest.data(), digest.size(), "0123456789abcdef");
}

std::string WireClient::Encrypt(const std::string& plain, const std::vector<std::uint8_t>& vector) const {
    const auto cipher = Crypto::AesCbc::Encrypt(secrets_.SharedKey, vector, View(plain));
    return std::string(cipher.begin(), cipher.end());
}

WireClient::Reply WireClient::Send(const std::string& uri, nlohmann::json request) const {
    // A ticket already present leaves the request untouched, timestamp included, so a test can
    // send a wrong or old signature. The timestamp has to be set before Ticket() runs because it
    // is part of the signed text. An absent member counts as null, since operator[] adds it here.
    if (request["ticket"].is_null()) {
        if (request["timestamp"].is_null()) request["timestamp"] = std::to_string(NowMs());
        request["ticket"] = Ticket(uri, request);
    }
    // 16 bytes is the AES block size, which CBC needs for its vector. The same vector goes out in
    // the header and is used to decrypt the answer.
    const auto vector = Crypto::SecureRandom::Generate(16);
    return Post(uri, Encrypt(request.dump(), vector), Hex(vector.data(), vector.size(), "0123456789ABCDEF"), vector);
}

WireClient::Reply WireClient::Post(const std::string& uri, const std::string& body, const std::string& vectorHeader,
                                   const std::optional<std::vector<std::uint8_t>>& vector) const {
    httplib::SSLClient client("127.0.0.1", port_);
    client.set_ca_cert_path(caFile_.c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(20));
    httplib::Headers headers{{"payload-session", vectorHeader}};
    auto response = client.Post(("/" + uri).c_str(), headers, body, "application/json");

    Reply reply;
    // A failed connection or TLS check returns the default Reply, with status 0 and a null body.
    if (!response) return reply;
    reply.Status = response->status;
    reply.RawBody = response->body;
    if (vector) {
        try {
            const auto plain = Crypto::AesCbc::Decrypt(secrets_.SharedKey, *vector, View(reply.RawBody));
            // With exceptions turned off, parse() returns a discarded value for bad JSON. It is
            // changed to null so that callers have one case to test, the same as for a failed
            // decryption; `RawBody` still holds what arrived.
            reply.Body = nlohmann::json::parse(std::string(plain.begin(), plain.end()), nullptr, false);
            if (reply.Body.is_discarded()) reply.Body = nullptr;
        } catch (const std::exception&) {
            reply.Body = nullptr;
        }
    }
    return reply;
}

}  // namespace IntegrationTests

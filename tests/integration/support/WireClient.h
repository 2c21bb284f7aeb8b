#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace IntegrationTests {

// Speaks the wire protocol by hand (its own signing and cipher calls), so the server can be
// checked against the protocol rules and fed requests the real client would never send.
class WireClient {
public:
    struct Secrets {
        std::vector<std::uint8_t> SharedKey;
        std::string SigningSalt;
        std::string SessionFallback;
    };
    struct Reply {
        int Status = 0;  // 0: no HTTP answer at all
        std::string RawBody;
        nlohmann::json Body;  // the decrypted JSON, or null when it does not decrypt
    };

    WireClient(int port, std::filesystem::path caFile, Secrets secrets);

    // Signs (timestamp + ticket) unless the request already holds a "ticket", encrypts and posts.
    Reply Send(const std::string& uri, nlohmann::json request) const;
    // Posts `body` as it is with this "payload-session" value; decrypts the answer with `vector`.
    Reply Post(const std::string& uri, const std::string& body, const std::string& vectorHeader,
               const std::optional<std::vector<std::uint8_t>>& vector) const;

    std::string Ticket(const std::string& uri, const nlohmann::json& request) const;
    std::string Encrypt(const std::string& plain, const std::vector<std::uint8_t>& vector) const;

    // The common fields a request of this application carries, for a user or nobody.
    static nlohmann::json Common(std::int32_t applicationId, const std::string& version, std::int64_t userId = 0,
                                 const std::optional<std::string>& session = std::nullopt);
    static std::int64_t NowMs();

private:
    int port_;
    std::filesystem::path caFile_;
    Secrets secrets_;
};

}  // namespace IntegrationTests

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Tokens that move an account to a new device. Only digests are stored; a token reads its
// user back once, and only until it expires.
class AccountTokenTable {
public:
    explicit AccountTokenTable(StateStore& store);

    struct Issued {
        std::string Token;
        std::int64_t ExpiresAtMs = 0;
    };
    // A new token for the user; the user's earlier tokens stop working.
    Issued Issue(std::int64_t userId, std::int64_t nowMs, std::int64_t lifetimeMs);
    // The token's user, spending the token; none when unknown, spent or expired.
    std::optional<std::int64_t> Redeem(const std::string& token, std::int64_t nowMs);

private:
    StateStore& store_;
};

}  // namespace DevServer

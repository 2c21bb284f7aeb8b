#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "apps/dev-server/state/ProfileTable.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Answer records of the service calls beyond login and privacy, keys as on the wire.
class ServiceRecords {
public:
    // What any player may read of a user: no e-mail, device or credentials.
    static nlohmann::json PublicUser(const UserRecord& user, const UserProfile& profile);
    // Adds the profile members to a session-user answer.
    static void AddProfile(nlohmann::json& user, const UserProfile& profile);
    static nlohmann::json Wallet(std::int64_t userId, std::int32_t applicationId, std::int32_t currency,
                                 std::int64_t amount);
};

}  // namespace DevServer

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// What other players see of a user beyond the name, and where pushes would go.
struct UserProfile {
    std::optional<std::string> PublicClientReadState;  // JSON text, carried unread
    std::int32_t AvatarId = 0;
    std::int32_t AvatarId2 = 0;
    std::optional<std::string> ApplicationAvatarUrl;
    bool UseFacebookImage = false;
    std::optional<std::string> DeviceToken;
    std::optional<std::string> FirebaseToken;
};

class ProfileTable {
public:
    explicit ProfileTable(StateStore& store);

    UserProfile Read(std::int64_t userId);
    // Takes the members a client may change from a sent user record; absent or null members
    // keep their value. Texts are refused above kMaxTextBytes.
    UserProfile Update(std::int64_t userId, const nlohmann::json& user);
    void SetAvatarUrl(std::int64_t userId, const std::string& url);
    void Forget(std::int64_t userId);

    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

private:
    UserProfile UpdateLocked(std::int64_t userId, const nlohmann::json& user);
    void Write(std::int64_t userId, const UserProfile& profile);

    StateStore& store_;
};

}  // namespace DevServer

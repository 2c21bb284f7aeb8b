/*
 * Declares the account calls and the helpers they share. Register binds the private handlers to
 * the router with lambdas that hold this, and the store is held by reference, so both objects must
 * outlive the routing. The profile and token tables are built on that same store.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/AccountTokenTable.h"
#include "apps/dev-server/state/ProfileTable.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Accounts beyond the device logins: registering with a name and password, password resets,
// account tokens for moving to a new device, push ids and reading other users.
class UserHandlers {
public:
    struct Settings {
        // The product is computed as int before it is widened: 86,400,000 fits, but 25 days
        // written this way would be 2,160,000,000 and overflow. Make a factor 64-bit for longer
        // lifetimes.
        std::int64_t AccountTokenLifetimeMs = 24 * 60 * 60 * 1000;
    };

    UserHandlers(StateStore& store, Settings settings);
    void Register(Router& router);

    // Also bounds the work of one ReadUsers call, which does a user lookup for each number.
    static constexpr std::size_t kMaxUsersPerRead = 200;
    static constexpr std::size_t kMinPasswordLength = 6;

private:
    nlohmann::json RegisterUser(const RequestContext& request);
    nlohmann::json ResetPassword(const RequestContext& request);
    nlohmann::json GenerateAccountToken(const RequestContext& request);
    nlohmann::json ReadUserWithAccountToken(const RequestContext& request);
    nlohmann::json RegisterPushId(const RequestContext& request);
    nlohmann::json ReadUser(const RequestContext& request);
    nlohmann::json ReadUsers(const RequestContext& request);

    std::string NewSession(std::int64_t userId);
    std::string NewPassword(std::int64_t userId, const std::string& password);
    // The password is passed only after a reset, when the client cannot know it yet.
    nlohmann::json SessionUserAnswer(const UserRecord& user, const std::string& session,
                                     const std::string& password = {});
    bool EmailTaken(const std::string& email);

    StateStore& store_;
    ProfileTable profiles_;
    AccountTokenTable tokens_;
    Settings settings_;
};

}  // namespace DevServer

#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/ProfileTable.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Registration, the three logins and profile changes.
class AccountHandlers {
public:
    explicit AccountHandlers(StateStore& store) : store_(store), profiles_(store) {}
    void Register(Router& router);
    // Told of every presence update: the user as it was before, and the update's time.
    using PresenceListener = std::function<void(const UserRecord& before, std::int64_t nowMs)>;
    void OnPresenceUpdated(PresenceListener listener) { presenceUpdated_ = std::move(listener); }

private:
    nlohmann::json AutoRegister(const RequestContext& request);
    nlohmann::json DeviceLogin(const RequestContext& request);
    nlohmann::json Login(const RequestContext& request);
    nlohmann::json UpdateUser(const RequestContext& request);
    nlohmann::json UpdateUsername(const RequestContext& request);
    nlohmann::json UpdateOnlinePresence(const RequestContext& request);

    // Starts a new session for the user; only its digest is kept.
    std::string NewSession(std::int64_t userId);
    UserRecord RequireUser(std::int64_t userId);
    nlohmann::json SessionUser(const UserRecord& user, const std::string& session, const std::string& password = {});

    StateStore& store_;
    ProfileTable profiles_;
    PresenceListener presenceUpdated_;
};

}  // namespace DevServer

#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "apps/dev-server/push/PushHub.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/FriendshipTable.h"
#include "apps/dev-server/state/ProfileTable.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Friendship invitations and the friend list. A change pushes "friends/friendList" to both
// users; a change of a user's presence pushes "friends/onlineStatus/<user>" to its friends.
// Online status is told about friends (and oneself) only.
class FriendHandlers {
public:
    FriendHandlers(StateStore& store, PushHub& push);
    void Register(Router& router);

    // Called when a user's presence changed (came online or changed activity).
    void PresenceChanged(std::int64_t userId);

    // A user counts as online this long after its last presence update.
    static constexpr std::int64_t kOnlineWindowMs = 5 * 60 * 1000;
    static constexpr std::size_t kMaxUsersToCheck = 500;
    static bool IsOnline(const UserRecord& user, std::int64_t nowMs);

private:
    nlohmann::json Invite(const RequestContext& request);
    nlohmann::json Accept(const RequestContext& request);
    nlohmann::json Decline(const RequestContext& request);
    nlohmann::json Terminate(const RequestContext& request);
    nlohmann::json List(const RequestContext& request);
    nlohmann::json OnlineStatus(const RequestContext& request);

    std::int64_t RequireOther(const RequestContext& request);
    nlohmann::json Users(const std::vector<std::int64_t>& ids);
    void NotifyList(std::int64_t a, std::int64_t b);

    StateStore& store_;
    PushHub& push_;
    FriendshipTable table_;
    ProfileTable profiles_;
};

}  // namespace DevServer

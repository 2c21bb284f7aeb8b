#pragma once

#include <cstdint>
#include <mutex>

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
    struct Settings {
        // A user counts as online this long after its last presence update.
        std::int64_t OnlineWindowMs = 5 * 60 * 1000;
    };

    FriendHandlers(StateStore& store, PushHub& push, Settings settings, std::int64_t startMs);
    void Register(Router& router);

    // A presence update of the user who was `before`: tells its friends when the user came
    // online or took up another activity.
    void PresenceUpdated(const UserRecord& before, std::int64_t nowMs);
    // Tells the friends of every user whose online time ran out since the last sweep.
    void SweepOffline(std::int64_t nowMs);

    static constexpr std::size_t kMaxUsersToCheck = 500;
    bool IsOnline(const UserRecord& user, std::int64_t nowMs) const;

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
    void NotifyPresence(std::int64_t userId);

    StateStore& store_;
    PushHub& push_;
    FriendshipTable table_;
    ProfileTable profiles_;
    Settings settings_;
    std::mutex sweepMutex_;
    std::int64_t sweptUpTo_;
};

}  // namespace DevServer

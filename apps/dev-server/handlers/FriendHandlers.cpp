#include "apps/dev-server/handlers/FriendHandlers.h"

#include <set>

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/CacheableAnswer.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/handlers/ServiceRecords.h"
#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {

// The first sweep begins at startMs, so users whose window ran out before then are not announced.
// The store and the push hub are held by reference and must outlive this object.
FriendHandlers::FriendHandlers(StateStore& store, PushHub& push, Settings settings, std::int64_t startMs)
    : store_(store), push_(push), table_(store), profiles_(store), settings_(settings), sweptUpTo_(startMs) {}

void FriendHandlers::Register(Router& router) {
    router.Add("friends/inviteFriend", true, [this](const RequestContext& r) { return Invite(r); });
    router.Add("friends/acceptInvite", true, [this](const RequestContext& r) { return Accept(r); });
    router.Add("friends/declineInvite", true, [this](const RequestContext& r) { return Decline(r); });
    router.Add("friends/terminateFriendship", true, [this](const RequestContext& r) { return Terminate(r); });
    router.Add("friends/listFriends", true, [this](const RequestContext& r) { return List(r); });
    router.Add("friends/checkOnlineStatus", true, [this](const RequestContext& r) { return OnlineStatus(r); });
}

bool FriendHandlers::IsOnline(const UserRecord& user, std::int64_t nowMs) const {
    // A LastSeen of 0 means not seen yet and counts as offline. With a window of 60000, a user
    // seen at 100000 is online at 150000 and offline at 170000.
    return user.LastSeen > 0 && nowMs - user.LastSeen <= settings_.OnlineWindowMs;
}

// Returns a user who exists and is not the sender, which the link changes rely on. The sender's
// own number is tested first so that it gets its own error, and numbers of 0 or less are refused
// without a lookup.
std::int64_t FriendHandlers::RequireOther(const RequestContext& request) {
    const auto other = JsonFields::Integer(request.Body, "friendUserId");
    if (other == request.UserId) throw ServerFailure("wrong user", "a user cannot befriend itself");
    if (other <= 0 || !store_.FindUser(other)) {
        throw ServerFailure("user_not_found", "no user with number " + std::to_string(other));
    }
    return other;
}

// Both users are told, since the link appears in the lists of both. Call it after the transaction,
// so that a client reading its list again finds the change.
void FriendHandlers::NotifyList(std::int64_t a, std::int64_t b) {
    push_.NotifyObservable({a, b}, "friends/friendList");
}

void FriendHandlers::NotifyPresence(std::int64_t userId) {
    std::vector<std::int64_t> friends;
    // The ids are copied out first, and the push happens after the database callback has returned.
    store_.WithDatabase([&](sqlite3* db) { friends = FriendshipTable::Friends(db, userId); });
    push_.NotifyObservable(friends, "friends/onlineStatus/" + std::to_string(userId));
}

// Needs the record from before the update and must run after the new one is stored, because it
// compares the two. A user who was still online with the same activity causes no push, so ordinary
// requests stay quiet.
void FriendHandlers::PresenceUpdated(const UserRecord& before, std::int64_t nowMs) {
    auto now = store_.FindUser(before.UserId);
    if (!now) return;
    if (!IsOnline(before, nowMs) || before.ActivityId != now->ActivityId) NotifyPresence(before.UserId);
}

void FriendHandlers::SweepOffline(std::int64_t nowMs) {
    // Held to the end, notices included, so two sweeps cannot cover the same span or mix their
    // pushes.
    std::lock_guard lock(sweepMutex_);
    // A clock that stood still or went back leaves no span to sweep, and the mark must not move
    // backwards.
    if (nowMs <= sweptUpTo_) return;
    std::vector<std::int64_t> expired;
    store_.WithDatabase([&](sqlite3* db) {
        // Online until last_seen + window: those whose end fell in (sweptUpTo_, nowMs].
        SqlStatement query(db, "SELECT user_id FROM users WHERE last_seen > 0 AND last_seen > ?1 AND last_seen <= ?2");
        // With a window of 60000 and a sweep from 200000 to 230000, the bounds are 140000 and
        // 170000; a user last seen at 150000 ran out at 210000 and is found. The lower bound is
        // exclusive, so neighbouring sweeps do not report the same last-seen time twice.
        query.Bind(1, sweptUpTo_ - settings_.OnlineWindowMs).Bind(2, nowMs - settings_.OnlineWindowMs);
        while (query.Step()) expired.push_back(query.Int(0));
    });
    // Moved after the query, so a query that throws leaves the span to the next sweep.
    sweptUpTo_ = nowMs;
    for (const auto userId : expired) NotifyPresence(userId);
}

nlohmann::json FriendHandlers::Invite(const RequestContext& request) {
    const auto other = RequireOther(request);
    bool changed = false;
    store_.Transact([&](sqlite3* db) {
        // The link is read in the same transaction that changes it, so the chosen case still holds
        // at the write. Repeating an invitation or inviting a friend answers OK without a change
        // or a push.
        switch (FriendshipTable::Between(db, request.UserId, other)) {
            case FriendshipTable::Link::None:
                FriendshipTable::Invite(db, request.UserId, other, request.NowMs);
                changed = true;
                break;
            case FriendshipTable::Link::InvitedMe:  // both want it: that is a friendship
                FriendshipTable::MakeFriends(db, request.UserId, other, request.NowMs);
                changed = true;
                break;
            case FriendshipTable::Link::InvitedByMe:
            case FriendshipTable::Link::Friends:
                break;
        }
    });
    if (changed) NotifyList(request.UserId, other);
    return AnswerRecords::Ok();
}

nlohmann::json FriendHandlers::Accept(const RequestContext& request) {
    const auto other = RequireOther(request);
    store_.Transact([&](sqlite3* db) {
        // An invitation from the other side is required, so accepting a second time fails, as the
        // link is then a friendship.
        if (FriendshipTable::Between(db, request.UserId, other) != FriendshipTable::Link::InvitedMe) {
            throw ServerFailure("entity not found", "no invitation from user " + std::to_string(other));
        }
        FriendshipTable::MakeFriends(db, request.UserId, other, request.NowMs);
    });
    NotifyList(request.UserId, other);
    return AnswerRecords::Ok();
}

nlohmann::json FriendHandlers::Decline(const RequestContext& request) {
    const auto other = RequireOther(request);
    store_.Transact([&](sqlite3* db) {
        // Without this test, Unlink could end a friendship or withdraw the sender's own
        // invitation.
        if (FriendshipTable::Between(db, request.UserId, other) != FriendshipTable::Link::InvitedMe) {
            throw ServerFailure("entity not found", "no invitation from user " + std::to_string(other));
        }
        FriendshipTable::Unlink(db, request.UserId, other);
    });
    NotifyList(request.UserId, other);
    return AnswerRecords::Ok();
}

nlohmann::json FriendHandlers::Terminate(const RequestContext& request) {
    const auto other = RequireOther(request);
    bool changed = false;
    store_.Transact([&](sqlite3* db) {
        // Ends a friendship, and also withdraws an invitation of one's own.
        const auto link = FriendshipTable::Between(db, request.UserId, other);
        // A received invitation is left alone, as that is for Decline to remove. With nothing to
        // end, the answer is still OK and no push goes out.
        if (link == FriendshipTable::Link::Friends || link == FriendshipTable::Link::InvitedByMe) {
            FriendshipTable::Unlink(db, request.UserId, other);
            changed = true;
        }
    });
    if (changed) NotifyList(request.UserId, other);
    return AnswerRecords::Ok();
}

nlohmann::json FriendHandlers::Users(const std::vector<std::int64_t>& ids) {
    nlohmann::json users = nlohmann::json::array();
    for (const auto id : ids) {
        // Ids without a user record are skipped, so the result can be shorter than the list of
        // ids.
        if (auto user = store_.FindUser(id)) users.push_back(ServiceRecords::PublicUser(*user, profiles_.Read(id)));
    }
    return users;
}

nlohmann::json FriendHandlers::List(const RequestContext& request) {
    std::vector<std::int64_t> friends, received, sent;
    // The ids are collected first; Users does its own lookups after this callback has returned.
    store_.WithDatabase([&](sqlite3* db) {
        friends = FriendshipTable::Friends(db, request.UserId);
        received = FriendshipTable::InvitationsReceived(db, request.UserId);
        sent = FriendshipTable::InvitationsSent(db, request.UserId);
    });
    return CacheableAnswer::Finish({{"users", Users(friends)},
                                    {"pendingFriendshipRequestsReceived", Users(received)},
                                    {"pendingFriendshipRequestsSent", Users(sent)}},
                                   request.Body, request.NowMs);
}

nlohmann::json FriendHandlers::OnlineStatus(const RequestContext& request) {
    // One user's number, or a list of them.
    std::vector<std::int64_t> asked;
    const bool one = JsonFields::Has(request.Body, "friendsToCheck") && request.Body["friendsToCheck"].is_number();
    if (one) asked.push_back(JsonFields::Integer(request.Body, "friendsToCheck"));
    const nlohmann::json& list = one ? nlohmann::json() : JsonFields::Array(request.Body, "friendsToCheck");
    if (list.size() > kMaxUsersToCheck) {
        throw ServerFailure("too many users", "at most " + std::to_string(kMaxUsersToCheck) + " users per check");
    }
    for (const auto& id : list) asked.push_back(JsonFields::IntegerValue(id, "friendsToCheck"));
    std::set<std::int64_t> visible{request.UserId};
    store_.WithDatabase([&](sqlite3* db) {
        for (const auto id : FriendshipTable::Friends(db, request.UserId)) visible.insert(id);
    });
    nlohmann::json statuses = nlohmann::json::array();
    for (const auto id : asked) {
        if (!visible.count(id)) continue;
        const auto user = store_.FindUser(id);
        if (!user) continue;
        const bool online = IsOnline(*user, request.NowMs);
        statuses.push_back({{"userId", id},
                            {"online", online},
                            {"applicationActivityId", online ? user->ActivityId : 0},
                            {"timeSinceLastSeen", user->LastSeen > 0 ? request.NowMs - user->LastSeen : -1}});
    }
    return nlohmann::json{{"status", "OK"}, {"onlineStatuses", std::move(statuses)}};
}

}  // namespace DevServer

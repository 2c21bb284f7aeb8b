#pragma once

#include <cstdint>
#include <vector>

#include "apps/dev-server/state/StateStore.h"

struct sqlite3;

namespace DevServer {

// Friendships as directed rows: (a, b, invited) is a's invitation to b; a friendship is the
// pair (a, b, friends) and (b, a, friends). The calls take the caller's transaction.
class FriendshipTable {
public:
    enum class Link { None, InvitedByMe, InvitedMe, Friends };

    explicit FriendshipTable(StateStore& store);

    static Link Between(sqlite3* db, std::int64_t me, std::int64_t other);
    static void Invite(sqlite3* db, std::int64_t from, std::int64_t to, std::int64_t nowMs);
    static void MakeFriends(sqlite3* db, std::int64_t a, std::int64_t b, std::int64_t nowMs);
    // Removes every row between the two, in both directions.
    static void Unlink(sqlite3* db, std::int64_t a, std::int64_t b);

    static std::vector<std::int64_t> Friends(sqlite3* db, std::int64_t me);
    static std::vector<std::int64_t> InvitationsReceived(sqlite3* db, std::int64_t me);
    static std::vector<std::int64_t> InvitationsSent(sqlite3* db, std::int64_t me);
};

}  // namespace DevServer

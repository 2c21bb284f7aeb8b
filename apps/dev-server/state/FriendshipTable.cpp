/*
 * Stores invitations and friendships between users as directed rows in one SQLite table and
 * answers who is linked to whom. Rows are written through one upsert keyed by the ordered pair, so
 * two users share at most two rows, one for each direction. The lists for a user filter these rows
 * by side and state.
 */
#include "apps/dev-server/state/FriendshipTable.h"

#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

// The primary key starts with user_id, so the second index serves lookups by other_id alone, as in
// InvitationsReceived.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS friendships(
  user_id INTEGER NOT NULL, other_id INTEGER NOT NULL, state TEXT NOT NULL, at INTEGER NOT NULL,
  PRIMARY KEY(user_id, other_id));
CREATE INDEX IF NOT EXISTS friendships_by_other ON friendships(other_id);
)sql";

std::vector<std::int64_t> Column(sqlite3* db, const char* sql, std::int64_t me) {
    std::vector<std::int64_t> ids;
    SqlStatement query(db, sql);
    query.Bind(1, me);
    while (query.Step()) ids.push_back(query.Int(0));
    return ids;
}

// Repeating a put keeps the single row and replaces its state and time.
void Put(sqlite3* db, std::int64_t from, std::int64_t to, const char* state, std::int64_t nowMs) {
    SqlStatement(db,
                 "INSERT INTO friendships(user_id, other_id, state, at) VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT(user_id, other_id) DO UPDATE SET state = excluded.state, at = excluded.at")
        .Bind(1, from)
        .Bind(2, to)
        .Bind(3, state)
        .Bind(4, nowMs)
        .Run();
}

}  // namespace

FriendshipTable::FriendshipTable(StateStore& store) {
    store.WithDatabase([](sqlite3* db) { SqlStatement::Execute(db, kSchema); });
}

// Reads both directions in one query. A friends row settles the answer at once; otherwise the
// sender decides: for me = 7 and other = 9, a row (7, 9, invited) gives InvitedByMe and (9, 7,
// invited) gives InvitedMe.
FriendshipTable::Link FriendshipTable::Between(sqlite3* db, std::int64_t me, std::int64_t other) {
    SqlStatement query(db,
                       "SELECT user_id, state FROM friendships WHERE (user_id = ?1 AND other_id = ?2) OR "
                       "(user_id = ?2 AND other_id = ?1)");
    query.Bind(1, me).Bind(2, other);
    Link link = Link::None;
    while (query.Step()) {
        if (query.Text(1) == "friends") return Link::Friends;
        link = query.Int(0) == me ? Link::InvitedByMe : Link::InvitedMe;
    }
    return link;
}

void FriendshipTable::Invite(sqlite3* db, std::int64_t from, std::int64_t to, std::int64_t nowMs) {
    Put(db, from, to, "invited", nowMs);
}

void FriendshipTable::MakeFriends(sqlite3* db, std::int64_t a, std::int64_t b, std::int64_t nowMs) {
    // Both directions are written because Friends looks only at rows whose user_id is the asking
    // user. An earlier invitation in either direction is overwritten, so it leaves the invitation
    // lists.
    Put(db, a, b, "friends", nowMs);
    Put(db, b, a, "friends", nowMs);
}

void FriendshipTable::Unlink(sqlite3* db, std::int64_t a, std::int64_t b) {
    SqlStatement(db,
                 "DELETE FROM friendships WHERE (user_id = ?1 AND other_id = ?2) OR (user_id = ?2 AND other_id = ?1)")
        .Bind(1, a)
        .Bind(2, b)
        .Run();
}

std::vector<std::int64_t> FriendshipTable::Friends(sqlite3* db, std::int64_t me) {
    return Column(db, "SELECT other_id FROM friendships WHERE user_id = ?1 AND state = 'friends' ORDER BY other_id",
                  me);
}

std::vector<std::int64_t> FriendshipTable::InvitationsReceived(sqlite3* db, std::int64_t me) {
    return Column(db, "SELECT user_id FROM friendships WHERE other_id = ?1 AND state = 'invited' ORDER BY user_id", me);
}

std::vector<std::int64_t> FriendshipTable::InvitationsSent(sqlite3* db, std::int64_t me) {
    return Column(db, "SELECT other_id FROM friendships WHERE user_id = ?1 AND state = 'invited' ORDER BY other_id",
                  me);
}

}  // namespace DevServer

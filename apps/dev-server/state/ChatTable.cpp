/*
 * Stores chat threads, their members and their messages in SQLite. The constructor only creates
 * the tables; the other methods work on the database handle they are given, so a caller can join
 * several in one transaction, and must do so where the writes have to succeed together. Membership
 * is kept twice: as a text key for finding a thread by its members, and as rows for listing a
 * user's threads and tracking what each member has seen. Adding a message moves its thread forward
 * in that list.
 */
#include "apps/dev-server/state/ChatTable.h"

#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

// AUTOINCREMENT never reuses an id, so a higher message_id is a later message; the ordering and
// seen_up_to rely on that.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS chat_threads(
  thread_id INTEGER PRIMARY KEY AUTOINCREMENT, member_key TEXT NOT NULL,
  created_at INTEGER NOT NULL, last_updated INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chat_threads_by_members ON chat_threads(member_key);
CREATE TABLE IF NOT EXISTS chat_members(
  thread_id INTEGER NOT NULL, user_id INTEGER NOT NULL, seen_up_to INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(thread_id, user_id));
CREATE INDEX IF NOT EXISTS chat_members_by_user ON chat_members(user_id);
CREATE TABLE IF NOT EXISTS chat_messages(
  message_id INTEGER PRIMARY KEY AUTOINCREMENT, thread_id INTEGER NOT NULL,
  sender_user_id INTEGER NOT NULL, message TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chat_messages_by_thread ON chat_messages(thread_id, message_id);
)sql";

// The key depends on order: {3, 12} gives "3,12," but {12, 3} gives "12,3,", so callers must list
// members in one consistent order. The commas keep {1, 23} and {12, 3} apart.
std::string MemberKey(const std::vector<std::int64_t>& members) {
    std::string key;
    for (const auto member : members) key += std::to_string(member) + ",";
    return key;
}

std::vector<std::int64_t> MembersOf(sqlite3* db, std::int64_t threadId) {
    std::vector<std::int64_t> members;
    SqlStatement query(db, "SELECT user_id FROM chat_members WHERE thread_id = ?1 ORDER BY user_id");
    query.Bind(1, threadId);
    while (query.Step()) members.push_back(query.Int(0));
    return members;
}

}  // namespace

ChatTable::ChatTable(StateStore& store) {
    store.WithDatabase([](sqlite3* db) { SqlStatement::Execute(db, kSchema); });
}

std::int64_t ChatTable::Create(sqlite3* db, const std::vector<std::int64_t>& members, std::int64_t nowMs) {
    // The second parameter is used twice, so a new thread starts with last_updated equal to
    // created_at.
    SqlStatement(db, "INSERT INTO chat_threads(member_key, created_at, last_updated) VALUES(?1, ?2, ?2)")
        .Bind(1, MemberKey(members))
        .Bind(2, nowMs)
        .Run();
    // Read before the member inserts, which would replace the last row id with their own.
    const std::int64_t threadId = sqlite3_last_insert_rowid(db);
    for (const auto member : members) {
        // The members must be distinct, as thread and user form the primary key. seen_up_to starts
        // at 0, below any message id, so everything is unseen.
        SqlStatement(db, "INSERT INTO chat_members(thread_id, user_id) VALUES(?1, ?2)")
            .Bind(1, threadId)
            .Bind(2, member)
            .Run();
    }
    return threadId;
}

// The key's index is not unique, so several threads can have the same members; the most recently
// updated one is chosen.
std::optional<std::int64_t> ChatTable::FindByMembers(sqlite3* db, const std::vector<std::int64_t>& members) {
    SqlStatement query(db,
                       "SELECT thread_id FROM chat_threads WHERE member_key = ?1 ORDER BY last_updated DESC LIMIT 1");
    query.Bind(1, MemberKey(members));
    if (!query.Step()) return std::nullopt;
    return query.Int(0);
}

std::optional<ChatTable::Thread> ChatTable::Find(sqlite3* db, std::int64_t threadId) {
    SqlStatement query(db, "SELECT last_updated FROM chat_threads WHERE thread_id = ?1");
    query.Bind(1, threadId);
    if (!query.Step()) return std::nullopt;
    // The query stays on its row while MembersOf runs a statement of its own, so its column can
    // still be read afterwards.
    return Thread{threadId, MembersOf(db, threadId), query.Int(0)};
}

std::vector<ChatTable::Thread> ChatTable::ThreadsOf(sqlite3* db, std::int64_t userId) {
    std::vector<Thread> threads;
    {
        // The thread id breaks ties, which keeps the order stable when two threads were updated in
        // the same millisecond.
        SqlStatement query(db,
                           "SELECT t.thread_id, t.last_updated FROM chat_threads t JOIN chat_members m "
                           "ON m.thread_id = t.thread_id WHERE m.user_id = ?1 ORDER BY t.last_updated DESC, "
                           "t.thread_id DESC");
        query.Bind(1, userId);
        while (query.Step()) threads.push_back({query.Int(0), {}, query.Int(1)});
    }
    // Runs one more query per thread, after the list query has been closed.
    for (auto& thread : threads) thread.Members = MembersOf(db, thread.ThreadId);
    return threads;
}

std::int64_t ChatTable::AddMessage(sqlite3* db, std::int64_t threadId, std::int64_t senderUserId,
                                   const std::string& text, std::int64_t nowMs) {
    SqlStatement(db, "INSERT INTO chat_messages(thread_id, sender_user_id, message, at) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, threadId)
        .Bind(2, senderUserId)
        .Bind(3, text)
        .Bind(4, nowMs)
        .Run();
    const std::int64_t messageId = sqlite3_last_insert_rowid(db);
    // MAX keeps the time from going backwards: with 500 stored, a message at 400 leaves 500.
    SqlStatement(db, "UPDATE chat_threads SET last_updated = MAX(last_updated, ?2) WHERE thread_id = ?1")
        .Bind(1, threadId)
        .Bind(2, nowMs)
        .Run();
    return messageId;
}

std::vector<ChatTable::Message> ChatTable::Messages(sqlite3* db, std::int64_t threadId, std::size_t limit) {
    std::vector<Message> messages;
    // The inner query takes the newest messages and the outer one puts them back in ascending
    // order. With ids 1 to 5 and a limit of 2, it picks 5 and 4 and returns 4, 5.
    SqlStatement query(db,
                       "SELECT message_id, sender_user_id, message, at FROM (SELECT * FROM chat_messages "
                       "WHERE thread_id = ?1 ORDER BY message_id DESC LIMIT ?2) ORDER BY message_id");
    query.Bind(1, threadId).Bind(2, static_cast<std::int64_t>(limit));
    while (query.Step()) messages.push_back({query.Int(0), query.Int(1), query.Text(2), query.Int(3)});
    return messages;
}

std::int64_t ChatTable::SeenUpTo(sqlite3* db, std::int64_t threadId, std::int64_t userId) {
    SqlStatement query(db, "SELECT seen_up_to FROM chat_members WHERE thread_id = ?1 AND user_id = ?2");
    query.Bind(1, threadId).Bind(2, userId);
    // A user who is not a member gets 0, the same as a member who has seen nothing.
    return query.Step() ? query.Int(0) : 0;
}

void ChatTable::MarkSeen(sqlite3* db, std::int64_t threadId, std::int64_t userId, std::int64_t messageId) {
    // The marker only moves forward: after 9, marking 7 leaves 9. For a user who is not a member
    // no row matches and nothing changes.
    SqlStatement(db, "UPDATE chat_members SET seen_up_to = MAX(seen_up_to, ?3) WHERE thread_id = ?1 AND user_id = ?2")
        .Bind(1, threadId)
        .Bind(2, userId)
        .Bind(3, messageId)
        .Run();
}

}  // namespace DevServer

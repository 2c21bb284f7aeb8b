#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/state/StateStore.h"

struct sqlite3;

namespace DevServer {

// Chat threads, their members and messages. The calls take the database of a transaction or
// lock the caller holds, so a thread is read or changed as one.
class ChatTable {
public:
    struct Message {
        std::int64_t MessageId = 0;
        std::int64_t SenderUserId = 0;
        std::string Text;
        std::int64_t Timestamp = 0;
    };
    struct Thread {
        std::int64_t ThreadId = 0;
        std::vector<std::int64_t> Members;  // ascending
        std::int64_t LastUpdated = 0;
    };

    explicit ChatTable(StateStore& store);

    // `members` ascending and distinct.
    static std::int64_t Create(sqlite3* db, const std::vector<std::int64_t>& members, std::int64_t nowMs);
    static std::optional<std::int64_t> FindByMembers(sqlite3* db, const std::vector<std::int64_t>& members);
    static std::optional<Thread> Find(sqlite3* db, std::int64_t threadId);
    static std::vector<Thread> ThreadsOf(sqlite3* db, std::int64_t userId);
    static std::int64_t AddMessage(sqlite3* db, std::int64_t threadId, std::int64_t senderUserId,
                                   const std::string& text, std::int64_t nowMs);
    // The newest `limit` messages, oldest first.
    static std::vector<Message> Messages(sqlite3* db, std::int64_t threadId, std::size_t limit);
    static std::int64_t SeenUpTo(sqlite3* db, std::int64_t threadId, std::int64_t userId);
    static void MarkSeen(sqlite3* db, std::int64_t threadId, std::int64_t userId, std::int64_t messageId);
};

}  // namespace DevServer

/*
 * Keeps one row per user in share_links, whose UNIQUE code lets CodeOf hand a link out by user and
 * CountInstall find the same row again by code, with the store's lock around each access.
 */
#include "apps/dev-server/state/ShareTable.h"

#include "apps/dev-server/state/SecretHasher.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS share_links(
  user_id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE, installs INTEGER NOT NULL DEFAULT 0);
)sql";

}  // namespace

ShareTable::ShareTable(StateStore& store) : store_(store) {
    store_.WithDatabase([](sqlite3* db) { SqlStatement::Execute(db, kSchema); });
}

std::string ShareTable::CodeOf(std::int64_t userId) {
    std::string code;
    // Lookup and insert share one transaction, so two first calls for a user cannot both insert.
    store_.Transact([&](sqlite3* db) {
        {
            SqlStatement query(db, "SELECT code FROM share_links WHERE user_id = ?1");
            query.Bind(1, userId);
            if (query.Step()) {
                code = query.Text(0);
                // Leaves only the lambda; Transact still commits.
                return;
            }
        }
        // 8 random bytes give 16 hex characters. A clash with an existing code makes the INSERT
        // throw.
        code = SecretHasher::RandomHex(8);
        SqlStatement(db, "INSERT INTO share_links(user_id, code) VALUES(?1, ?2)").Bind(1, userId).Bind(2, code).Run();
    });
    return code;
}

bool ShareTable::CountInstall(const std::string& code) {
    bool counted = false;
    store_.WithDatabase([&](sqlite3* db) {
        SqlStatement update(db, "UPDATE share_links SET installs = installs + 1 WHERE code = ?1");
        update.Bind(1, code).Run();
        // Read inside the callback, while the lock keeps other writes from replacing the
        // connection's count.
        counted = update.Changes() == 1;
    });
    return counted;
}

std::int64_t ShareTable::Installs(std::int64_t userId) {
    std::int64_t installs = 0;
    store_.WithDatabase([&](sqlite3* db) {
        SqlStatement query(db, "SELECT installs FROM share_links WHERE user_id = ?1");
        query.Bind(1, userId);
        if (query.Step()) installs = query.Int(0);
    });
    return installs;
}

}  // namespace DevServer

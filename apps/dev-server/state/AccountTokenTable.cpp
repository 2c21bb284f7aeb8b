/*
 * Issues and redeems single-use tokens, looking them up by SHA-256 digest, so the readable token
 * exists only in the value Issue returns. Issue and Redeem each group their statements in one
 * store transaction. The constructor creates the table, and callers supply the current time.
 */
#include "apps/dev-server/state/AccountTokenTable.h"

#include "apps/dev-server/state/SecretHasher.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS account_tokens(
  token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS account_tokens_by_user ON account_tokens(user_id);
)sql";

}  // namespace

AccountTokenTable::AccountTokenTable(StateStore& store) : store_(store) {
    store_.WithDatabase([](sqlite3* db) { SqlStatement::Execute(db, kSchema); });
}

AccountTokenTable::Issued AccountTokenTable::Issue(std::int64_t userId, std::int64_t nowMs, std::int64_t lifetimeMs) {
    Issued issued{SecretHasher::RandomHex(16), nowMs + lifetimeMs};
    store_.Transact([&](sqlite3* db) {
        // Leaves the user with just the token inserted next, and also clears expired tokens of all
        // users.
        SqlStatement(db, "DELETE FROM account_tokens WHERE user_id = ?1 OR expires_at <= ?2")
            .Bind(1, userId)
            .Bind(2, nowMs)
            .Run();
        SqlStatement(db, "INSERT INTO account_tokens(token_hash, user_id, expires_at) VALUES(?1, ?2, ?3)")
            .Bind(1, SecretHasher::Sha256Hex(issued.Token))
            .Bind(2, userId)
            .Bind(3, issued.ExpiresAtMs)
            .Run();
    });
    return issued;
}

std::optional<std::int64_t> AccountTokenTable::Redeem(const std::string& token, std::int64_t nowMs) {
    if (token.empty()) return std::nullopt;
    std::optional<std::int64_t> userId;
    store_.Transact([&](sqlite3* db) {
        const std::string digest = SecretHasher::Sha256Hex(token);
        {
            // The inner scope ends this query before the DELETE below touches the same row.
            SqlStatement query(db, "SELECT user_id, expires_at FROM account_tokens WHERE token_hash = ?1");
            query.Bind(1, digest);
            if (!query.Step()) return;
            // The expiry moment itself is too late: a token expiring at 1000 works at 999 but not
            // at 1000, matching the cleanup in Issue.
            if (query.Int(1) > nowMs) userId = query.Int(0);
        }
        // An expired token is deleted too, though no user is returned for it.
        SqlStatement(db, "DELETE FROM account_tokens WHERE token_hash = ?1").Bind(1, digest).Run();
    });
    return userId;
}

}  // namespace DevServer

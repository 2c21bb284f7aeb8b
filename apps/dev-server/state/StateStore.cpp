#include "apps/dev-server/state/StateStore.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "apps/dev-server/state/SecretHasher.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

// The user tables' statements: the service tables' SqlStatement, but empty text is stored as NULL,
// since these records use "" for "not set".
class Statement : public SqlStatement {
public:
    using SqlStatement::SqlStatement;

    // The overloads here return Statement rather than the base type, so a chain of binds can go on
    // to BindOptional.
    Statement& Bind(int index, std::int64_t value) {
        SqlStatement::Bind(index, value);
        return *this;
    }
    Statement& Bind(int index, const std::string& value) {
        SqlStatement::Bind(index, value.empty() ? std::optional<std::string>() : std::optional<std::string>(value));
        return *this;
    }
    // Only nullopt becomes NULL here; "" stays empty text. Use it for NOT NULL columns, where Bind
    // would turn an empty string into a NULL that the table refuses, and where empty and absent
    // must stay apart.
    Statement& BindOptional(int index, const std::optional<std::string>& value) {
        SqlStatement::Bind(index, value);
        return *this;
    }
};

// Runs at each start, so every statement has to be harmless on an existing database. IF NOT EXISTS
// also means that a column added here does not reach a table that is already there. The name and
// device indexes are not unique: several rows may share a value, and lookups take the newest.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users(
  user_id INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT, email TEXT, device_id TEXT, locale TEXT,
  password_salt TEXT, password_hash TEXT, session_hash TEXT,
  accepted_terms INTEGER NOT NULL DEFAULT 0,
  activity_id INTEGER NOT NULL DEFAULT 0, last_seen INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS users_by_name ON users(username);
CREATE INDEX IF NOT EXISTS users_by_device ON users(device_id);
CREATE TABLE IF NOT EXISTS user_states(
  user_id INTEGER NOT NULL, state_type TEXT NOT NULL, data TEXT,
  PRIMARY KEY(user_id, state_type));
CREATE TABLE IF NOT EXISTS events(
  event_id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL,
  kind TEXT NOT NULL, name TEXT, payload TEXT, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS event_batches(
  user_id INTEGER NOT NULL, digest TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY(user_id, digest));
CREATE TABLE IF NOT EXISTS server_secrets(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS privacy(
  user_id INTEGER PRIMARY KEY, dump_state TEXT, dump_email TEXT, dump_requested_at INTEGER NOT NULL DEFAULT 0,
  removal_state TEXT, removal_requested_at INTEGER NOT NULL DEFAULT 0);
)sql";

// ReadUser reads these columns by position, so both must change together. The text stops after
// WHERE for FindNewest to append its condition. The session hash is left out; HasSessionHash
// compares it inside the database instead.
constexpr const char* kUserColumns =
    "SELECT user_id, username, email, device_id, locale, accepted_terms, password_salt, password_hash, "
    "activity_id, last_seen FROM users WHERE ";

UserRecord ReadUser(const Statement& row) {
    UserRecord user;
    user.UserId = row.Int(0);
    user.Username = row.Text(1);
    user.Email = row.Text(2);
    user.DeviceId = row.Text(3);
    user.Locale = row.Text(4);
    user.AcceptedTerms = row.Int(5) != 0;
    user.PasswordSalt = row.Text(6);
    user.PasswordHash = row.Text(7);
    user.ActivityId = static_cast<std::int32_t>(row.Int(8));
    user.LastSeen = row.Int(9);
    return user;
}

// Digests and e-mail addresses live here: the database is the owner's alone, and so are the
// -wal and -shm files, which SQLite creates with the database's own mode.
void MakePrivate(const std::filesystem::path& file) {
    // An in-memory or unnamed database has no lasting file whose mode could be set.
    const std::string name = file.string();
    if (name.empty() || name == ":memory:" || name.rfind("file:", 0) == 0) return;
    // Creating the file here with mode 0600 leaves no moment in which SQLite could create it with
    // wider rights. O_NOFOLLOW makes the open fail when the last part of the path is a symbolic
    // link.
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("state store: cannot open " + name + ": " + std::strerror(errno));
    // The mode given to open counts only for a file it creates; an existing database needs this
    // call to lose wider rights.
    const bool tightened = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!tightened) throw std::runtime_error("state store: cannot make " + name + " private: " + std::strerror(errno));
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = name + suffix;
        // Companion files left by an earlier run keep their old mode, so they are tightened as
        // well. A missing one is the normal case and no error.
        if (::chmod(companion.c_str(), 0600) != 0 && errno != ENOENT) {
            throw std::runtime_error("state store: cannot make " + companion + " private: " + std::strerror(errno));
        }
    }
}

}  // namespace

StateStore::StateStore(const std::filesystem::path& file) {
    MakePrivate(file);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    // FULLMUTEX makes SQLite serialise use of the connection itself, in addition to the store's
    // own lock.
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close; closing a null handle does nothing.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("state store: cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode=WAL;");
    // With WAL, FULL syncs the log at each commit, so a committed change also survives a power
    // loss, at the price of slower writes.
    Execute("PRAGMA synchronous=FULL;");
    Execute(kSchema);
}

StateStore::~StateStore() {
    // sqlite3_close refuses while prepared statements remain, so work that got the handle from
    // WithDatabase or Transact must have finalised its own by now.
    sqlite3_close(db_);
}

// The lock spans both the lookup and the insert, so two threads asking for a new name get the same
// secret. The name must not be empty: it would be bound as NULL, which equals no stored row.
std::string StateStore::ServerSecret(const std::string& name) {
    std::lock_guard lock(mutex_);
    {
        // The inner scope ends the read statement before the insert starts.
        Statement read(db_, "SELECT value FROM server_secrets WHERE name = ?1");
        read.Bind(1, name);
        if (read.Step()) return read.Text(0);
    }
    const std::string secret = SecretHasher::RandomHex(32);
    Statement write(db_, "INSERT INTO server_secrets(name, value) VALUES(?1, ?2)");
    write.Bind(1, name).Bind(2, secret).Run();
    return secret;
}

// Runs one or more statements that need no parameters and yield no rows of interest. SQLite stops
// at the first one that fails, and that becomes an exception.
void StateStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is memory from SQLite, so it is copied into a string before it is freed.
        const std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("state store: " + reason);
    }
}

// The UserId in the record is ignored, since the database assigns one. Activity and last-seen time
// start at their column default of 0, and no session is set.
std::int64_t StateStore::CreateUser(const UserRecord& user, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Statement insert(db_,
                     "INSERT INTO users(username, email, device_id, locale, password_salt, password_hash, "
                     "accepted_terms, created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.Bind(1, user.Username).Bind(2, user.Email).Bind(3, user.DeviceId).Bind(4, user.Locale);
    insert.Bind(5, user.PasswordSalt).Bind(6, user.PasswordHash);
    insert.Bind(7, std::int64_t{user.AcceptedTerms ? 1 : 0}).Bind(8, nowMs);
    insert.Run();
    // The row id is that of the connection's latest insert, so the lock must still be held here;
    // another thread's insert in between would change the answer.
    return sqlite3_last_insert_rowid(db_);
}

namespace {

// The caller must hold the lock. The column name goes into the SQL text as it is, so it may only
// come from constants in this code; the value is bound. AUTOINCREMENT ids grow, so the highest
// user_id is the newest row: of ids 4 and 9 with the same device, 9 is returned.
template <class Value>
std::optional<UserRecord> FindNewest(sqlite3* db, const char* column, const Value& value) {
    const std::string sql = std::string(kUserColumns) + column + " = ?1 ORDER BY user_id DESC LIMIT 1";
    Statement query(db, sql.c_str());
    query.Bind(1, value);
    if (!query.Step()) return std::nullopt;
    return ReadUser(query);
}

}  // namespace

std::optional<UserRecord> StateStore::FindUserWhere(const char* column, std::int64_t value) {
    std::lock_guard lock(mutex_);
    return FindNewest(db_, column, value);
}

std::optional<UserRecord> StateStore::FindUserWhere(const char* column, const std::string& value) {
    std::lock_guard lock(mutex_);
    return FindNewest(db_, column, value);
}

std::optional<UserRecord> StateStore::FindUser(std::int64_t userId) {
    return FindUserWhere("user_id", userId);
}

std::optional<UserRecord> StateStore::FindUserByName(const std::string& username) {
    // Users without a name are stored with NULL, which no equality test matches, so an empty name
    // can be answered without a query.
    if (username.empty()) return std::nullopt;
    return FindUserWhere("username", username);
}

std::optional<UserRecord> StateStore::FindUserByDevice(const std::string& deviceId) {
    if (deviceId.empty()) return std::nullopt;
    return FindUserWhere("device_id", deviceId);
}

// Overwrites all five columns, so the caller passes a complete record: an empty field clears what
// was stored. Password, session and presence stay untouched, and an unknown id changes nothing.
// Unlike TryRename, it does not look for another holder of the name.
void StateStore::SaveProfile(const UserRecord& user) {
    std::lock_guard lock(mutex_);
    Statement update(db_,
                     "UPDATE users SET username = ?2, email = ?3, device_id = ?4, locale = ?5, accepted_terms = ?6 "
                     "WHERE user_id = ?1");
    update.Bind(1, user.UserId).Bind(2, user.Username).Bind(3, user.Email).Bind(4, user.DeviceId);
    update.Bind(5, user.Locale).Bind(6, std::int64_t{user.AcceptedTerms ? 1 : 0});
    update.Run();
}

bool StateStore::TryRename(std::int64_t userId, const std::string& username) {
    std::lock_guard lock(mutex_);
    // The lookup locks the mutex a second time, which works only because it is recursive. If user
    // 4 holds the name, user 9 gets false, while user 4 may write it again. An empty name finds no
    // holder and clears the user's name.
    if (auto holder = FindUserByName(username); holder && holder->UserId != userId) return false;
    Statement update(db_, "UPDATE users SET username = ?2 WHERE user_id = ?1");
    update.Bind(1, userId).Bind(2, username).Run();
    return true;
}

void StateStore::SetAcceptedTerms(std::int64_t userId, bool accepted) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE users SET accepted_terms = ?2 WHERE user_id = ?1");
    update.Bind(1, userId).Bind(2, std::int64_t{accepted ? 1 : 0}).Run();
}

void StateStore::SetPresence(std::int64_t userId, std::int32_t activityId, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE users SET activity_id = ?2, last_seen = ?3 WHERE user_id = ?1");
    update.Bind(1, userId).Bind(2, std::int64_t{activityId}).Bind(3, nowMs).Run();
}

// A user has one session hash, so a new one replaces the old. An empty string is stored as NULL,
// after which HasSessionHash is false for every hash.
void StateStore::SetSessionHash(std::int64_t userId, const std::string& sessionHash) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE users SET session_hash = ?2 WHERE user_id = ?1");
    update.Bind(1, userId).Bind(2, sessionHash).Run();
}

bool StateStore::HasSessionHash(std::int64_t userId, const std::string& sessionHash) {
    if (sessionHash.empty()) return false;
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT 1 FROM users WHERE user_id = ?1 AND session_hash = ?2");
    query.Bind(1, userId).Bind(2, sessionHash);
    return query.Step();
}

// Gives nullopt both when there is no row and when the row holds NULL; a state saved as empty text
// comes back as an empty string.
std::optional<std::string> StateStore::ReadUserState(std::int64_t userId, const std::string& type) {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT data FROM user_states WHERE user_id = ?1 AND state_type = ?2");
    query.BindOptional(2, type).Bind(1, userId);
    if (!query.Step() || query.IsNull(0)) return std::nullopt;
    return query.Text(0);
}

// The primary key of user and type makes this replace an earlier state. With nullopt the row
// remains but its data becomes NULL.
void StateStore::WriteUserState(std::int64_t userId, const std::string& type, const std::optional<std::string>& data) {
    std::lock_guard lock(mutex_);
    Statement upsert(db_,
                     "INSERT INTO user_states(user_id, state_type, data) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(user_id, state_type) DO UPDATE SET data = excluded.data");
    upsert.Bind(1, userId).BindOptional(2, type).BindOptional(3, data).Run();
}

void StateStore::AddEvent(std::int64_t userId, const std::string& kind, const std::string& name,
                          const std::string& payload, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO events(user_id, kind, name, payload, at) VALUES(?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, userId).BindOptional(2, kind).Bind(3, name).Bind(4, payload).Bind(5, nowMs).Run();
}

bool StateStore::AddEventBatch(std::int64_t userId, const std::string& kind, const std::string& name,
                               const std::vector<std::string>& payloads, const std::string& digest, std::int64_t nowMs,
                               std::int64_t sinceMs) {
    bool booked = false;
    Transact([&](sqlite3*) {
        // Old digests of all users are dropped first, so the lookup below needs no time condition.
        // With sinceMs 4000, a batch booked at 3999 is forgotten, while one booked at 4000 still
        // blocks a resend.
        Statement(db_, "DELETE FROM event_batches WHERE at < ?1").Bind(1, sinceMs).Run();
        Statement seen(db_, "SELECT 1 FROM event_batches WHERE user_id = ?1 AND digest = ?2");
        seen.Bind(1, userId).Bind(2, digest);
        // Returning normally still commits, so the clean-up above is kept even for a repeated
        // batch.
        if (seen.Step()) return;
        Statement insert(db_, "INSERT INTO events(user_id, kind, name, payload, at) VALUES(?1, ?2, ?3, ?4, ?5)");
        for (const std::string& payload : payloads) {
            insert.Bind(1, userId).BindOptional(2, kind).Bind(3, name).Bind(4, payload).Bind(5, nowMs).Run();
            // One prepared statement serves all payloads; it has to be reset before it can be
            // bound and run again.
            insert.Reset();
        }
        // The digest is stored in the same transaction as the events, so a failure leaves neither
        // and the client can send the batch again. An empty digest would be NULL, which this
        // column refuses.
        Statement(db_, "INSERT INTO event_batches(user_id, digest, at) VALUES(?1, ?2, ?3)")
            .Bind(1, userId)
            .Bind(2, digest)
            .Bind(3, nowMs)
            .Run();
        booked = true;
    });
    return booked;
}

// A user without a row starts from a default record, and the upsert creates the row even if the
// callback changes nothing. The returned record is the one just written.
PrivacyRecord StateStore::UpdatePrivacy(std::int64_t userId, const std::function<void(PrivacyRecord&)>& change) {
    std::lock_guard lock(mutex_);
    PrivacyRecord record;
    {
        Statement query(db_,
                        "SELECT dump_state, dump_email, dump_requested_at, removal_state, removal_requested_at "
                        "FROM privacy WHERE user_id = ?1");
        query.Bind(1, userId);
        if (query.Step()) {
            record.DumpState = query.Text(0);
            record.DumpEmail = query.Text(1);
            record.DumpRequestedAt = query.Int(2);
            record.RemovalState = query.Text(3);
            record.RemovalRequestedAt = query.Int(4);
        }
    }
    // If the callback throws, nothing is written. It may use the store, but a nested UpdatePrivacy
    // for the same user would be overwritten by the outer record below.
    change(record);
    Statement upsert(db_,
                     "INSERT INTO privacy(user_id, dump_state, dump_email, dump_requested_at, removal_state, "
                     "removal_requested_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(user_id) DO UPDATE SET "
                     "dump_state = excluded.dump_state, dump_email = excluded.dump_email, "
                     "dump_requested_at = excluded.dump_requested_at, removal_state = excluded.removal_state, "
                     "removal_requested_at = excluded.removal_requested_at");
    upsert.Bind(1, userId).Bind(2, record.DumpState).Bind(3, record.DumpEmail).Bind(4, record.DumpRequestedAt);
    upsert.Bind(5, record.RemovalState).Bind(6, record.RemovalRequestedAt).Run();
    return record;
}

void StateStore::ForgetUser(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    // BEGIN stands outside the try, as there is nothing to roll back when it fails. IMMEDIATE
    // takes the write lock at once rather than at the first change.
    Execute("BEGIN IMMEDIATE;");
    try {
        Statement(db_, "DELETE FROM user_states WHERE user_id = ?1").Bind(1, userId).Run();
        Statement(db_, "DELETE FROM events WHERE user_id = ?1").Bind(1, userId).Run();
        Statement(db_, "DELETE FROM event_batches WHERE user_id = ?1").Bind(1, userId).Run();
        Statement(db_,
                  "UPDATE users SET username = NULL, email = NULL, device_id = NULL, locale = NULL, "
                  "password_hash = NULL WHERE user_id = ?1")
            .Bind(1, userId)
            .Run();
        // The row is updated, not deleted, because its removal columns carry the status the user
        // may still ask for.
        Statement(db_,
                  "UPDATE privacy SET dump_state = NULL, dump_email = NULL, dump_requested_at = 0 WHERE user_id = ?1")
            .Bind(1, userId)
            .Run();
        // Added steps run before the commit, so a throwing step undoes the whole removal. A step
        // must neither begin a transaction nor call AddForgetStep, which could move the vector
        // during this loop.
        for (const auto& step : forgetSteps_) step(db_, userId);
        Execute("COMMIT;");
    } catch (...) {
        Execute("ROLLBACK;");
        throw;
    }
}

void StateStore::AddForgetStep(std::function<void(sqlite3*, std::int64_t)> step) {
    std::lock_guard lock(mutex_);
    forgetSteps_.push_back(std::move(step));
}

// Opens no transaction: unless the work begins one, each statement commits on its own.
void StateStore::WithDatabase(const std::function<void(sqlite3*)>& work) {
    std::lock_guard lock(mutex_);
    work(db_);
}

// SQLite does not nest BEGIN, so the work must not call Transact, AddEventBatch or ForgetUser. It
// may call the single-statement methods, whose changes then join this transaction.
void StateStore::Transact(const std::function<void(sqlite3*)>& work) {
    std::lock_guard lock(mutex_);
    Execute("BEGIN IMMEDIATE;");
    try {
        work(db_);
        Execute("COMMIT;");
    } catch (...) {
        Execute("ROLLBACK;");
        throw;
    }
}

}  // namespace DevServer

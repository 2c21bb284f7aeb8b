#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace DevServer {

struct UserRecord {
    std::int64_t UserId = 0;
    std::string Username;
    std::string Email;
    std::string DeviceId;
    std::string Locale;
    bool AcceptedTerms = false;
    std::string PasswordSalt;
    std::string PasswordHash;  // empty: the account can no longer log in with a password
    std::int32_t ActivityId = 0;
    std::int64_t LastSeen = 0;
};

// One user's privacy requests. Empty state: no such request.
struct PrivacyRecord {
    std::string DumpState;
    std::string DumpEmail;
    std::int64_t DumpRequestedAt = 0;
    std::string RemovalState;
    std::int64_t RemovalRequestedAt = 0;
};

// The server's state in one SQLite file, so users, sessions and privacy requests survive a
// restart. Handlers run on many threads; every call holds one lock. The lock is recursive so
// that an update callback may use the store too.
class StateStore {
public:
    explicit StateStore(const std::filesystem::path& file);  // ":memory:" for a throw-away store
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    std::int64_t CreateUser(const UserRecord& user, std::int64_t nowMs);
    std::optional<UserRecord> FindUser(std::int64_t userId);
    std::optional<UserRecord> FindUserByName(const std::string& username);
    std::optional<UserRecord> FindUserByDevice(const std::string& deviceId);
    // Writes username, e-mail, device, locale and the terms flag of an existing user.
    void SaveProfile(const UserRecord& user);
    // Renames unless another user holds the name; checked and written under one lock.
    bool TryRename(std::int64_t userId, const std::string& username);
    void SetAcceptedTerms(std::int64_t userId, bool accepted);
    void SetPresence(std::int64_t userId, std::int32_t activityId, std::int64_t nowMs);

    void SetSessionHash(std::int64_t userId, const std::string& sessionHash);
    bool HasSessionHash(std::int64_t userId, const std::string& sessionHash);

    std::optional<std::string> ReadUserState(std::int64_t userId, const std::string& type);
    void WriteUserState(std::int64_t userId, const std::string& type, const std::optional<std::string>& data);

    void AddEvent(std::int64_t userId, const std::string& kind, const std::string& name, const std::string& payload,
                  std::int64_t nowMs);

    // Books a batch of events in one transaction, unless a batch with the same digest was booked
    // for this user since `sinceMs` (a client resending a batch whose answer it never got).
    // False when it was already booked.
    bool AddEventBatch(std::int64_t userId, const std::string& kind, const std::string& name,
                       const std::vector<std::string>& payloads, const std::string& digest, std::int64_t nowMs,
                       std::int64_t sinceMs);

    // Reads, lets `change` edit and writes back one user's privacy record, all under the lock.
    PrivacyRecord UpdatePrivacy(std::int64_t userId, const std::function<void(PrivacyRecord&)>& change);

    // A random secret of the server's own (32 bytes, lower-case hex), made from a
    // cryptographic source on first use and kept in the database. Nothing a client holds
    // derives it.
    std::string ServerSecret(const std::string& name);

    // Carries out a removal: the user's states, events, names, e-mail, device link, password and
    // data export go; the row and its session stay so the user can still read the final status.
    void ForgetUser(std::int64_t userId);
    // A step ForgetUser also takes, in its transaction, for the tables kept beside these.
    void AddForgetStep(std::function<void(sqlite3*, std::int64_t)> step);

    // The tables of the other concerns (commerce, chat, friends, images, tokens) live in the same
    // file: `work` runs with the database under the store's lock; Transact makes it one
    // transaction, rolled back when `work` throws.
    void WithDatabase(const std::function<void(sqlite3*)>& work);
    void Transact(const std::function<void(sqlite3*)>& work);

private:
    void Execute(const char* sql);
    // The newest user whose `column` equals the value.
    std::optional<UserRecord> FindUserWhere(const char* column, std::int64_t value);
    std::optional<UserRecord> FindUserWhere(const char* column, const std::string& value);

    std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::vector<std::function<void(sqlite3*, std::int64_t)>> forgetSteps_;
};

}  // namespace DevServer

/*
 * Keeps typed key-value preferences in one SQLite table and goes on working, with less, when the
 * file cannot be used. The public methods bind their arguments and hand over to Impl::Write and
 * Impl::Read; Impl::Start picks the mode, and runs again when either of them meets a damaged file.
 * Writes report true only when they go to the writable file, and failures are counted in
 * failedWrites, which is also how a transaction learns whether its writes succeeded. Transactions
 * nest by a counter, and only the outermost one begins and commits.
 */
#include "platform/store/PreferenceStore.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/engine/log/Log.h"
#include "platform/store/internal/SqliteDatabase.h"
#include "platform/text/DoubleText.h"

namespace Store {

using Internal::SqliteDatabase;
using Internal::Statement;

namespace {

// Stored in the kind column, so changing a number would make existing files read as another type.
enum Kind : int { kString = 0, kInt = 1, kFloat = 2 };

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Keeps a dumped entry on one line with a single bare tab between key and value; byte 0x01 becomes
// \x01. Bytes from 0x80 up pass unchanged, and the unsigned cast matters there, as a negative char
// would count as below 0x20.
void Escape(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
}

std::string FormatDouble(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    return Text::DoubleText::Shortest(v);
}

}  // namespace

// The state behind a store. persistent is true only together with Mode::Writable, and problem
// stays empty for a store that was asked to be read-only and opened well.
struct PreferenceStore::Impl {
    std::filesystem::path path;
    SqliteDatabase db;
    Access access = Access::ReadWrite;
    Mode mode = Mode::Memory;
    bool persistent = false;
    std::string problem;
    std::uint64_t failedWrites = 0;
    std::string firstWriteFailure;
    int transactionDepth = 0;
    bool transactionOpen = false;       // BEGIN ran on the current database
    std::uint64_t failuresAtBegin = 0;  // failedWrites when the outermost transaction began
    std::function<void()> committed;

    void Committed() const {
        if (committed) committed();
    }

    bool Run(const char* sql) {
        Statement s(db.handle(), sql);
        return s.prepared() && s.Step() == SQLITE_DONE;
    }

    // Only the outermost call starts a SQLite transaction, taking the write lock at once with
    // IMMEDIATE. If that fails the depth still counts, so End stays paired, and the writes commit
    // one by one.
    void Begin() {
        if (transactionDepth++ > 0) return;
        failuresAtBegin = failedWrites;
        transactionOpen = mode == Mode::Writable && db.handle() && Run("BEGIN IMMEDIATE");
    }

    // An inner or surplus call returns true without saying anything about the disk; the outermost
    // one commits and gives the verdict.
    bool End() {
        if (transactionDepth == 0 || --transactionDepth > 0) return true;
        if (transactionOpen) {
            transactionOpen = false;
            Statement commit(db.handle(), "COMMIT");
            const int rc = commit.prepared() ? commit.Step() : commit.prepareResult();
            if (rc != SQLITE_DONE) {
                // A failed COMMIT can leave the transaction open, which would make the next BEGIN
                // fail.
                Run("ROLLBACK");
                WriteFailed(Failure("commit", rc));
            } else if (persistent) {
                Committed();
            }
        }
        // With 3 failures at the start and 4 now the answer is false, even if the other writes of
        // the transaction were committed.
        return persistent && failedWrites == failuresAtBegin;
    }

    // Tries, in order, writable, writable after moving a damaged file aside, read-only, and
    // memory. It also runs in mid-life from RecoverFrom, so it resets persistent and problem
    // first.
    void Start() {
        using Result = SqliteDatabase::OpenResult;
        std::string why;
        persistent = false;
        problem.clear();
        if (access == Access::ReadOnly) {
            if (db.Open(path, why, SqliteDatabase::Access::ReadOnly) == Result::Ok) {
                mode = Mode::ReadOnly;
            } else {
                mode = Mode::Memory;  // nothing to read, and nothing made in its place
                problem = path.string() + " cannot be read: " + why;
            }
            return;
        }
        Result r = db.Open(path, why);
        if (r == Result::Unusable) {
            MoveAside(why);
            why.clear();
            // One retry only: a second Unusable skips the read-only attempt below and ends in
            // memory.
            r = db.Open(path, why);
        }
        if (r == Result::Ok) {
            mode = Mode::Writable;
            persistent = true;
            return;
        }
        // Not damaged, only not writable (or busy): read what is there and leave it as it is.
        std::string readWhy;
        std::error_code ec;
        if (r != Result::Unusable && std::filesystem::exists(path, ec) &&
            db.Open(path, readWhy, SqliteDatabase::Access::ReadOnly) == Result::Ok) {
            mode = Mode::ReadOnly;
            problem = path.string() + " cannot be written (" + why + ")";
            Engine::Log::Error("Preference store " + problem + "; the saved values are read but nothing is saved");
            return;
        }
        mode = Mode::Memory;
        problem = path.string() + " cannot be opened (" + why + ")";
        Engine::Log::Error("Preference store " + problem + "; values are kept in memory for this run only");
        std::string memWhy;
        if (!db.OpenInMemory(memWhy))
            Engine::Log::Error("Preference store: no in-memory database either (" + memWhy + ")");
    }

    // Counts a write that did not reach the disk; only the first is logged, so a full disk does
    // not bury the log in one line per save.
    void WriteFailed(const std::string& why) {
        if (failedWrites++ == 0) {
            firstWriteFailure = why;
            Engine::Log::Error("Preference store: " + why + "; further failed writes are counted, not logged");
        } else {
            Engine::Log::Debug("Preference store: " + why);
        }
    }

    // Renames the database and its side files out of the way, keeping them for inspection.
    void MoveAside(const std::string& why) {
        db.Close();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;  // nothing there to keep (e.g. the folder is missing)
        std::string base = path.string() + ".corrupt-" + Timestamp();
        std::string target = base;
        for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
        std::filesystem::rename(path, target, ec);
        if (ec) {
            Engine::Log::Error("Preference store " + path.string() + " is unusable (" + why +
                               ") and cannot be moved aside: " + ec.message());
            return;
        }
        // SQLite finds these by the database's name: left behind, they could be taken for the
        // fresh file's own, and the moved one would lose changes held in its log.
        for (const char* side : {"-wal", "-shm", "-journal"}) {
            std::filesystem::path from = path.string() + side;
            std::error_code sideEc;
            if (std::filesystem::exists(from, sideEc)) std::filesystem::rename(from, target + side, sideEc);
        }
        Engine::Log::Warning("Preference store " + path.string() + " is unusable (" + why + "); moved it aside to " +
                             target + " and started a fresh one");
    }

    // A statement failed on a file that turned bad while open: start over with a fresh one (an
    // open transaction went with the old file). Only damage does that; a file that stopped
    // taking writes is left alone.
    bool RecoverFrom(int rc) {
        if (!persistent || !SqliteDatabase::IsUnusable(rc)) return false;
        // Raising failedWrites makes the outermost End return false. transactionDepth stays, so
        // Begin and End remain paired, while later writes on the new file commit one by one.
        if (transactionOpen) WriteFailed("the writes of a transaction were lost with the damaged file");
        transactionOpen = false;
        MoveAside(db.lastError());
        Start();
        return true;
    }

    std::string Failure(const char* what, int rc) const {
        return std::string(what) + " failed: " + sqlite3_errstr(rc) + " (" + db.lastError() + ")";
    }
    void Fail(const char* what, int rc) const { Engine::Log::Error("Preference store: " + Failure(what, rc)); }

    // Runs a write (binding is done by `bind`), retrying once on a fresh file after corruption.
    template <class Bind>
    bool Write(const char* what, const char* sql, Bind bind) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!db.handle() || db.empty()) {
                WriteFailed(std::string(what) + " failed: " + problem);
                return false;
            }
            Statement s(db.handle(), sql);
            // bind runs only on a prepared statement; a failed prepare passes its code on, so
            // damage found at that point is recovered from as well.
            int rc = s.prepared() ? (bind(s), s.Step()) : s.prepareResult();
            if (rc == SQLITE_DONE) {
                // The value is stored and can be read back during this run, yet the write counts
                // as failed because it will not outlast it.
                if (!persistent) WriteFailed(std::string(what) + " kept in memory only: " + problem);
                // Inside a transaction nothing is final yet, so the hook waits for the COMMIT in
                // End.
                if (persistent && !transactionOpen) Committed();
                return persistent;
            }
            if (attempt == 0 && RecoverFrom(rc)) continue;
            // A store opened read-only fails every write for the reason found at the open.
            WriteFailed(mode == Mode::ReadOnly ? std::string(what) + " failed: " + problem : Failure(what, rc));
            return false;
        }
        return false;
    }

    // Looks a key up; false when absent (or unreadable, which is logged).
    bool Read(std::string_view key, int& kind, std::string* bytes, std::int64_t* i, double* d) {
        // Out-pointers may be null, and one is filled only when the stored kind matches it;
        // callers must check kind before using the value.
        if (!db.handle() || db.empty()) return false;
        Statement s(db.handle(), "SELECT kind, value FROM prefs WHERE key = ?1");
        if (!s.prepared()) {
            Fail("read", s.prepareResult());
            return false;
        }
        s.BindBytes(1, key);
        int rc = s.Step();
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) {
            // The lookup is not repeated after a recovery, so the caller falls back to its
            // default.
            if (!RecoverFrom(rc)) Fail("read", rc);
            return false;
        }
        kind = static_cast<int>(s.ColumnInt(0));
        int type = s.ColumnType(1);
        if (bytes && kind == kString) *bytes = s.ColumnBytes(1);
        if (i && kind == kInt) *i = s.ColumnInt(1);
        // NaN is stored as NULL by SQLite.
        if (d && kind == kFloat)
            *d = type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : s.ColumnDouble(1);
        return true;
    }

    // Replaces the kind too, so SetInt on a key that held a string leaves GetString with its
    // default.
    static constexpr const char* kUpsert =
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
};

PreferenceStore::PreferenceStore(const DataFolder& folder, Access access) : impl_(std::make_unique<Impl>()) {
    impl_->access = access;
    // A read-only store must not make the folder. A failed Create is not acted on here, as Start
    // meets the same obstacle and reports it.
    if (access == Access::ReadWrite) folder.Create();
    impl_->path = folder.File(kFileName);
    impl_->Start();
}

PreferenceStore::PreferenceStore(std::filesystem::path databaseFile, Access access) : impl_(std::make_unique<Impl>()) {
    impl_->access = access;
    impl_->path = std::move(databaseFile);
    if (access == Access::ReadWrite && impl_->path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(impl_->path.parent_path(), ec);
    }
    impl_->Start();
}

// Defaulted here because unique_ptr needs the complete Impl to destroy it.
PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

const std::filesystem::path& PreferenceStore::databasePath() const {
    return impl_->path;
}
bool PreferenceStore::isPersistent() const {
    return impl_->persistent;
}
PreferenceStore::Mode PreferenceStore::mode() const {
    return impl_->mode;
}
const std::string& PreferenceStore::problem() const {
    return impl_->problem;
}
std::uint64_t PreferenceStore::failedWrites() const {
    return impl_->failedWrites;
}
const std::string& PreferenceStore::firstWriteFailure() const {
    return impl_->firstWriteFailure;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    int kind = -1;
    return impl_->Read(key, kind, nullptr, nullptr, nullptr);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    int kind = -1;
    std::string value;
    if (impl_->Read(key, kind, &value, nullptr, nullptr) && kind == kString) return value;
    return std::string(defaultValue);
}

std::int64_t PreferenceStore::GetInt(std::string_view key, std::int64_t defaultValue) const {
    int kind = -1;
    std::int64_t value = 0;
    if (impl_->Read(key, kind, nullptr, &value, nullptr) && kind == kInt) return value;
    return defaultValue;
}

// No conversion between kinds: a key set by SetInt gives the default here. A stored NaN comes back
// as NaN, not as the default.
double PreferenceStore::GetFloat(std::string_view key, double defaultValue) const {
    int kind = -1;
    double value = 0;
    if (impl_->Read(key, kind, nullptr, nullptr, &value) && kind == kFloat) return value;
    return defaultValue;
}

// True means written to the file; inside a transaction it is provisional until the outermost
// Commit succeeds.
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write("SetString", Impl::kUpsert, [&](Statement& s) {
        s.BindBytes(1, key);
        s.BindInt(2, kString);
        s.BindBytes(3, value);
    });
}

bool PreferenceStore::SetInt(std::string_view key, std::int64_t value) {
    return impl_->Write("SetInt", Impl::kUpsert, [&](Statement& s) {
        s.BindBytes(1, key);
        s.BindInt(2, kInt);
        s.BindInt(3, value);
    });
}

bool PreferenceStore::SetFloat(std::string_view key, double value) {
    return impl_->Write("SetFloat", Impl::kUpsert, [&](Statement& s) {
        s.BindBytes(1, key);
        s.BindInt(2, kFloat);
        s.BindDouble(3, value);
    });
}

// Deleting an absent key succeeds too: SQLite reports done whether or not a row matched.
bool PreferenceStore::DeleteKey(std::string_view key) {
    return impl_->Write("DeleteKey", "DELETE FROM prefs WHERE key = ?1", [&](Statement& s) { s.BindBytes(1, key); });
}

bool PreferenceStore::DeleteAll() {
    return impl_->Write("DeleteAll", "DELETE FROM prefs", [](Statement&) {});
}

// Keeps a plain pointer, so the store must outlive the transaction and stay at the same address.
PreferenceStore::Transaction::Transaction(PreferenceStore* store) : store_(store) {
    if (store_) store_->impl_->Begin();
}

PreferenceStore::Transaction::Transaction(Transaction&& other) noexcept : store_(other.store_) {
    other.store_ = nullptr;
}

// Leaving the scope commits, also on an early return or an exception; writes already made are kept
// rather than undone.
PreferenceStore::Transaction::~Transaction() {
    Commit();
}

bool PreferenceStore::Transaction::Commit() {
    if (!store_) return true;
    // Cleared before End, so a second Commit or the destructor finds null and returns without
    // lowering the depth again.
    PreferenceStore* store = std::exchange(store_, nullptr);
    return store->impl_->End();
}

void PreferenceStore::SetCommitHook(std::function<void()> hook) {
    impl_->committed = std::move(hook);
}

// A failure halfway is logged and the keys read so far are returned.
std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    if (!impl_->db.handle() || impl_->db.empty()) return keys;
    Statement s(impl_->db.handle(), "SELECT key FROM prefs ORDER BY key");
    if (!s.prepared()) return keys;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) keys.push_back(s.ColumnBytes(0));
    if (rc != SQLITE_DONE) impl_->Fail("Keys", rc);
    return keys;
}

// One line per entry, such as volume, a tab and 0.5. The kind is not shown, so the string 5 and
// the integer 5 look alike.
std::vector<std::string> PreferenceStore::DumpLines() const {
    std::vector<std::string> lines;
    if (!impl_->db.handle() || impl_->db.empty()) return lines;
    Statement s(impl_->db.handle(), "SELECT key, kind, value FROM prefs ORDER BY key");
    if (!s.prepared()) return lines;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        std::string line;
        Escape(line, s.ColumnBytes(0));
        line += '\t';
        switch (s.ColumnInt(1)) {
            case kString:
                Escape(line, s.ColumnBytes(2));
                break;
            case kInt:
                line += std::to_string(s.ColumnInt(2));
                break;
            case kFloat:
                line += FormatDouble(s.ColumnType(2) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                                    : s.ColumnDouble(2));
                break;
            default:
                line += "?";
                break;
        }
        lines.push_back(std::move(line));
    }
    if (rc != SQLITE_DONE) impl_->Fail("DumpLines", rc);
    return lines;
}

}  // namespace Store

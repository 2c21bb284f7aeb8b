#include "platform/store/internal/SqliteDatabase.h"

#include <vector>

namespace Store::Internal {

Statement::Statement(sqlite3* db, const char* sql) {
    prepareRc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    if (prepareRc_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::BindBytes(int index, std::string_view bytes) {
    if (bytes.empty())
        sqlite3_bind_zeroblob(stmt_, index, 0);
    else
        sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

void Statement::BindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}
void Statement::BindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
}
int Statement::Step() {
    return sqlite3_step(stmt_);
}
int Statement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

std::string Statement::ColumnBytes(int column) const {
    // Ask for the pointer first, then the size: that order keeps both for the same form.
    const void* data = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::int64_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}
double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

bool SqliteDatabase::IsUnusable(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        default:
            return false;
    }
}

bool SqliteDatabase::IsCannotWrite(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return true;
        default:
            return false;
    }
}

SqliteDatabase::OpenResult SqliteDatabase::Classify(int rc) {
    if (IsUnusable(rc)) return OpenResult::Unusable;
    if (IsCannotWrite(rc)) return OpenResult::CannotWrite;
    return OpenResult::Failed;
}

std::string SqliteDatabase::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "no connection";
}

void SqliteDatabase::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteDatabase::Exec(const char* sql, int& rc) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

SqliteDatabase::OpenResult SqliteDatabase::Open(const std::filesystem::path& file, std::string& why, Access access) {
    Close();
    empty_ = false;
    if (access == Access::ReadOnly) return OpenReadOnly(file, why);
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return Classify(rc);
    }
    // A file without write permission is opened for reading behind our back; find out before
    // the first read makes side files next to it.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        Close();
        return OpenResult::CannotWrite;
    }
    OpenResult r = Prepare(why, access);
    if (r != OpenResult::Ok) Close();
    return r;
}

namespace {
// A path as a file: URI, escaping what a URI gives a meaning to.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}
}  // namespace

SqliteDatabase::OpenResult SqliteDatabase::OpenReadOnly(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = std::filesystem::exists(file, ec) ? "not a file" : "no such file";
        return OpenResult::CannotWrite;
    }
    // A read-only connection to a WAL database makes its side files next to it. Unless a log of
    // unmerged writes is there (a run that was killed), the file is read as it stands, which
    // touches nothing in the folder.
    const std::filesystem::path wal = file.string() + "-wal";
    const bool pendingLog = std::filesystem::file_size(wal, ec) > 0 && !ec;
    for (bool immutable : {false, true}) {
        if (!immutable && !pendingLog) continue;
        const std::string name = immutable ? FileUri(file) + "?immutable=1" : file.string();
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        OpenResult r = rc == SQLITE_OK ? Prepare(why, Access::ReadOnly) : Classify(rc);
        if (rc != SQLITE_OK) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (r == OpenResult::Ok) return r;
        Close();
        if (r == OpenResult::Unusable || immutable) return r;
    }
    return OpenResult::Failed;
}

bool SqliteDatabase::OpenInMemory(std::string& why) {
    Close();
    int rc =
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK && Prepare(why, Access::ReadWrite) == OpenResult::Ok) return true;
    if (why.empty()) why = sqlite3_errstr(rc);
    Close();
    return false;
}

SqliteDatabase::OpenResult SqliteDatabase::Configure(std::string& why) {
    auto fail = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return Classify(rc);
    };
    int rc = SQLITE_OK;
    {
        Statement mode(db_, "PRAGMA journal_mode=WAL");
        if (!mode.prepared()) return fail(mode.prepareResult());
        rc = mode.Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    }
    // Durable when a write returns: the WAL is synced at every commit.
    if (!Exec("PRAGMA synchronous=FULL", rc)) return fail(rc);
    return OpenResult::Ok;
}

SqliteDatabase::OpenResult SqliteDatabase::Prepare(std::string& why, Access access) {
    auto fail = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return Classify(rc);
    };
    const bool readOnly = access == Access::ReadOnly;
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 5000);

    int rc = SQLITE_OK;
    // Read-only checks come first, so a file that is not ours is moved aside unchanged; the
    // first read of a garbage file fails here with "not a database".
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.prepared()) return fail(check.prepareResult());
        rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        std::string verdict = check.ColumnBytes(0);
        if (verdict != "ok") {
            why = "integrity check failed: " + verdict;
            return OpenResult::Unusable;
        }
    }

    std::vector<std::string> objects;
    {
        Statement list(db_, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        if (!list.prepared()) return fail(list.prepareResult());
        while ((rc = list.Step()) == SQLITE_ROW) objects.push_back(list.ColumnBytes(0));
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (objects.empty() && readOnly) {
        empty_ = true;
        return OpenResult::Ok;
    }
    if (objects.empty()) {
        if (OpenResult r = Configure(why); r != OpenResult::Ok) return r;
        if (!Exec("BEGIN IMMEDIATE;"
                  "CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                  "PRAGMA user_version=1;"
                  "COMMIT;",
                  rc)) {
            int keep = rc;
            Exec("ROLLBACK", rc);
            return fail(keep);
        }
        return OpenResult::Ok;
    }

    std::int64_t version = 0;
    {
        Statement v(db_, "PRAGMA user_version");
        if (!v.prepared()) return fail(v.prepareResult());
        if ((rc = v.Step()) != SQLITE_ROW) return fail(rc);
        version = v.ColumnInt(0);
    }
    std::vector<std::string> columns;
    {
        Statement info(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        if (!info.prepared()) return fail(info.prepareResult());
        while ((rc = info.Step()) == SQLITE_ROW) columns.push_back(info.ColumnBytes(0));
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (version != 1 || columns != std::vector<std::string>{"key", "kind", "value"} || objects.size() != 1) {
        why = "not a preference database of this game (schema differs)";
        return OpenResult::Unusable;
    }
    if (readOnly) return OpenResult::Ok;
    if (OpenResult r = Configure(why); r != OpenResult::Ok) return r;
    // Take the write lock once, so a read-only file is found now rather than at the first save.
    if (!Exec("BEGIN IMMEDIATE; COMMIT;", rc)) {
        int keep = rc;
        Exec("ROLLBACK", rc);
        return fail(keep);
    }
    return OpenResult::Ok;
}

}  // namespace Store::Internal

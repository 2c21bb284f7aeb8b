#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace Store::Internal {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return stmt_ != nullptr; }
    int prepareResult() const { return prepareRc_; }
    // Binds bytes as a blob; an empty value is an empty blob, never NULL.
    void BindBytes(int index, std::string_view bytes);
    void BindInt(int index, std::int64_t value);
    void BindDouble(int index, double value);
    int Step();

    int ColumnType(int column) const;
    std::string ColumnBytes(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareRc_ = SQLITE_OK;
};

// One connection to the preference database, opened and checked: an integrity check and our
// schema; for writing also WAL, synchronous=FULL, a busy timeout, the schema created in an empty
// file and a file that takes writes.
class SqliteDatabase {
public:
    enum class OpenResult {
        Ok,
        Unusable,     // not a database, corrupt or another schema: the file itself is bad
        CannotWrite,  // read-only, no permission, disk full, an I/O error: the file may be fine to read
        Failed,       // anything else (locked by another process, out of memory, ...)
    };
    enum class Access { ReadWrite, ReadOnly };

    SqliteDatabase() = default;
    ~SqliteDatabase() { Close(); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // ReadOnly never creates, changes or moves anything; a database with no table reads as empty.
    OpenResult Open(const std::filesystem::path& file, std::string& why, Access access = Access::ReadWrite);
    bool OpenInMemory(std::string& why);
    void Close();

    sqlite3* handle() const { return db_; }
    std::string lastError() const;

    // Result codes that mean the file itself is bad.
    static bool IsUnusable(int rc);
    // Result codes of a file (or folder, or disk) that cannot take writes.
    static bool IsCannotWrite(int rc);
    static OpenResult Classify(int rc);

    // True when the database holds no table yet (only possible for a read-only connection).
    bool empty() const { return empty_; }

private:
    OpenResult Prepare(std::string& why, Access access);
    OpenResult OpenReadOnly(const std::filesystem::path& file, std::string& why);
    OpenResult Configure(std::string& why);
    bool Exec(const char* sql, int& rc);

    sqlite3* db_ = nullptr;
    bool empty_ = false;
};

}  // namespace Store::Internal

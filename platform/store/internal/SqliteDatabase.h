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

// One connection to the preference database, opened and checked: WAL, synchronous=FULL, a busy
// timeout, an integrity check, our schema (created in an empty file) and a writable file.
class SqliteDatabase {
public:
    enum class OpenResult {
        Ok,
        Unusable,  // not a database, corrupt, unreadable, read-only or another schema: move it aside
        Failed,    // anything else (locked by another process, out of memory, ...): leave the file alone
    };

    SqliteDatabase() = default;
    ~SqliteDatabase() { Close(); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    OpenResult Open(const std::filesystem::path& file, std::string& why);
    bool OpenInMemory(std::string& why);
    void Close();

    sqlite3* handle() const { return db_; }
    std::string lastError() const;

    // Result codes that mean the file itself is bad.
    static bool IsUnusable(int rc);

private:
    OpenResult Prepare(std::string& why);
    OpenResult Configure(std::string& why);
    bool Exec(const char* sql, int& rc);

    sqlite3* db_ = nullptr;
};

}  // namespace Store::Internal

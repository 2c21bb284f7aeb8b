/*
 * Wraps one SQLite statement from prepare to finalize, turning SQLite error codes into
 * std::runtime_error. A caller binds values, then either calls Step and reads columns while it
 * returns true, or calls Run to discard rows. Parameter indexes start at 1, column indexes at 0.
 * The connection is borrowed and must outlive the statement.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace DevServer {

// A prepared statement with bound parameters for the service tables: nothing from a request
// ever becomes SQL text. Unlike the user table's statements, "" is bound as text, not NULL.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql) : db_(db) {
        // If this throws, the destructor does not run, but nothing leaks: SQLite leaves stmt_ null
        // when prepare fails.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Throw("prepare");
    }
    ~SqlStatement() { sqlite3_finalize(stmt_); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Binding after Step needs a Reset first, otherwise SQLite reports misuse and this throws.
    // Cast a plain int to std::int64_t, since it converts equally well to double and the call
    // would be ambiguous.
    SqlStatement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    SqlStatement& Bind(int index, double value) {
        Check(sqlite3_bind_double(stmt_, index, value));
        return *this;
    }
    SqlStatement& Bind(int index, std::string_view value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the argument may be a temporary.
        Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    SqlStatement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    SqlStatement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    SqlStatement& Bind(int index, const std::optional<std::string>& value) {
        if (!value) {
            Check(sqlite3_bind_null(stmt_, index));
            return *this;
        }
        return Bind(index, std::string_view(*value));
    }
    SqlStatement& BindBlob(int index, std::string_view bytes) {
        Check(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
        return *this;
    }

    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Every other code throws, including a busy database; nothing is retried here.
        Throw("step");
    }
    void Run() {
        while (Step()) {}
    }
    // Ready to run again with new values (the bound ones stay until rebound).
    void Reset() { sqlite3_reset(stmt_); }
    // Rows changed by the last Run().
    int Changes() const { return sqlite3_changes(db_); }

    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) const { return sqlite3_column_double(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        // The explicit length keeps embedded zero bytes. SQL NULL and a zero-length blob both give
        // a null pointer and so an empty string.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string();
    }
    std::optional<std::string> OptionalText(int column) const {
        // Checked before Text, which would turn NULL into an empty string.
        if (IsNull(column)) return std::nullopt;
        return Text(column);
    }

    static void Execute(sqlite3* db, const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied first, because the message is SQLite's allocation and is freed before the
            // throw.
            const std::string reason = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("state store: " + reason);
        }
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Throw("bind");
    }
    [[noreturn]] void Throw(const char* what) {
        throw std::runtime_error(std::string("state store: ") + what + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace DevServer

#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/DataFolder.h"

namespace Store {

// The game's key/value preference store: a SQLite database in the data folder. Keys and string
// values are byte strings (NUL bytes and any UTF-8 read back exactly); integers are 64-bit and
// floats doubles. Each value has one kind: a Get of another kind returns its default. Every
// write is committed and synced before the call returns (WAL, synchronous=FULL), so a process
// killed right after a Set finds the value at its next start.
//
// A database that is damaged (not a database, corrupt, not our schema) is moved aside as
// "<name>.corrupt-<timestamp>" with a warning in the log and a fresh one is started. A database
// that can be read but not written (a read-only file or folder, no permission, a full disk) is
// not damaged: it is read as it is, left untouched, and every write fails (Mode::ReadOnly). If
// nothing can be used at all the store keeps values in memory for this run (Mode::Memory). Both
// say why through problem(); the first failed write is logged, later ones only counted. Not for
// use from several threads at once.
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "preferences.sqlite";

    enum class Access {
        ReadWrite,  // the game: creates the folder and the file when needed
        ReadOnly,   // inspection: never creates, changes or moves anything
    };
    enum class Mode {
        Writable,  // every write is durable when it returns
        ReadOnly,  // the stored values are read; writes fail
        Memory,    // nothing could be read; values live in memory for this run (not with Access::ReadOnly)
    };

    // Opens (creating when needed) kFileName in the folder, creating the folder too.
    explicit PreferenceStore(const DataFolder& folder, Access access = Access::ReadWrite);
    // Opens a database file at an explicit path.
    explicit PreferenceStore(std::filesystem::path databaseFile, Access access = Access::ReadWrite);
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;

    bool HasKey(std::string_view key) const;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    double GetFloat(std::string_view key, double defaultValue = 0) const;

    // Each returns false (and logs) when the value could not be stored durably.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, std::int64_t value);
    bool SetFloat(std::string_view key, double value);

    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Groups the writes made while it lives into one transaction: they reach the disk together
    // with one sync when it ends (or at Commit), and a crash before that keeps none of them. A
    // Set inside it returns true when the write was taken; Commit says whether all of them are
    // durable. One inside another joins the outer one. A null store makes it do nothing.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore* store);
        ~Transaction();
        Transaction(Transaction&& other) noexcept;
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        Transaction& operator=(Transaction&&) = delete;
        bool Commit();

    private:
        PreferenceStore* store_;
    };

    // Called after each write that reached the file: one outside a transaction, or the commit of
    // an outermost one (the browser copies the file to its own storage then).
    void SetCommitHook(std::function<void()> hook);

    // Every key, sorted by byte value.
    std::vector<std::string> Keys() const;
    // "KEY<TAB>VALUE" per key, sorted by key. Backslash, tab, line breaks and other control bytes
    // are escaped (\\, \t, \n, \r, \xNN) so that each entry stays one line; floats print in
    // their shortest exact form.
    std::vector<std::string> DumpLines() const;

    const std::filesystem::path& databasePath() const;
    // True when writes are durable (Mode::Writable).
    bool isPersistent() const;
    Mode mode() const;
    // Why values cannot be kept (a store opened for writing that is read-only or in memory), or
    // why the store could not be read (Access::ReadOnly); empty when all is well.
    const std::string& problem() const;
    // Writes that failed since the store was opened, and the reason of the first one.
    std::uint64_t failedWrites() const;
    const std::string& firstWriteFailure() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Store

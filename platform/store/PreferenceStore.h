#pragma once
#include <cstdint>
#include <filesystem>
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
// A database that cannot be used (not a database, corrupt, unreadable, not our schema) is moved
// aside as "<name>.corrupt-<timestamp>" with a warning in the log and a fresh one is started.
// If no file can be used at all the store keeps values in memory for this run and says so in
// the log and through isPersistent(). Not for use from several threads at once.
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "preferences.sqlite";

    // Opens (creating when needed) kFileName in the folder, creating the folder too.
    explicit PreferenceStore(const DataFolder& folder);
    // Opens a database file at an explicit path.
    explicit PreferenceStore(std::filesystem::path databaseFile);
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

    // Every key, sorted by byte value.
    std::vector<std::string> Keys() const;
    // "KEY<TAB>VALUE" per key, sorted by key. Backslash, tab, line breaks and other control bytes
    // are escaped (\\, \t, \n, \r, \xNN) so that each entry stays one line; floats print in
    // their shortest exact form.
    std::vector<std::string> DumpLines() const;

    const std::filesystem::path& databasePath() const;
    // False when the store fell back to memory.
    bool isPersistent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Store

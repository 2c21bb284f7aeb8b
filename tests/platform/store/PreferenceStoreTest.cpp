/*
 * Exercises PreferenceStore and DataFolder against real SQLite files in a temporary folder.
 * StoreFixture gives the store tests a folder path and a list of captured log lines. A test writes
 * through one store, then judges the result through a second store, a read-only one, plain file
 * reads or SQLite itself, so that what reached the file is checked and not just what one object
 * remembers. Crash tests fork a child that writes and kills itself, and the parent opens the store
 * only after waitpid has returned. Damaged files are built by hand before the store opens them.
 * The DataFolder test changes environment variables and restores them through EnvGuard.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/log/Log.h"
#include "platform/engine/log/ScopedLogSink.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

using namespace Store;
using Engine::Log;
using Engine::ScopedLogSink;
namespace fs = std::filesystem;

namespace {

// A fresh data folder per test, and the log lines written meanwhile.
struct StoreFixture : ::testing::Test {
    fs::path dir;
    std::vector<std::pair<Log::Level, std::string>> logged;
    // Members are destroyed in reverse order, so the sink goes before the vector its lambda writes
    // to. Keep it declared after logged.
    ScopedLogSink sink{[this](Log::Level l, std::string_view line) { logged.emplace_back(l, std::string(line)); }};

    void SetUp() override {
        // Only the name is made here, from the process id and the clock ticks, so that parallel
        // runs and successive tests do not meet. The folder itself does not exist yet: a test that
        // writes files by hand or calls MovedAside before any store is opened has to create it
        // first.
        dir = fs::temp_directory_path() / ("prefs-" + std::to_string(getpid()) + "-" +
                                           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    // Runs after the test body, when the stores local to it are already closed. A folder that was
    // never made is no error for remove_all.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dbFile() const { return dir / PreferenceStore::kFileName; }
    // Finds renamed databases by the ".corrupt-" part of their file name. The iterator throws if
    // the folder is missing.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    bool Logged(Log::Level level, const std::string& part) const {
        for (auto& [l, line] : logged)
            if (l == level && line.find(part) != std::string::npos) return true;
        return false;
    }
};

// Takes ints so that values above 127 can be listed without a narrowing error. Zero bytes are
// appended like the others.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// The inner block closes the first store, so the second one has to take every value from the file.
TEST_F(StoreFixture, EveryKindRoundTripsExactlyAcrossReopening) {
    // Strings with zero bytes are given an explicit length, since the plain constructor would stop
    // at the first zero: 6 keeps all of a, 0, b, 0, 0, c where it would otherwise keep only "a".
    // The same goes for the 12-byte key.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"SaveData_v2",
         R"({"highScore":0,"gems":350,"slowMoCount":3,"rapidFireCount":0,"level":4,"chestLevelUnlockIndex":1,"isMusicOn":true,"isSFXOn":false})"},
        {"nul", std::string("a\0b\0\0c", 6)},
        {"cjk", "继续?游戏结束 关卡 5"},
        {"emoji", "\xF0\x9F\x8E\xA8"},
        {"not utf-8", Bytes({0xFF, 0xFE, 0x80, 0x00, 0xC0})},
        {"big", std::string(1 << 20, 'x')},
        {std::string("key\0with nul", 12), "v"},
        {"键", "value under a UTF-8 key"},
        {"", "value under the empty key"},
    };
    const std::vector<std::pair<std::string, std::int64_t>> ints = {{"zero", 0},
                                                                    {"HasAcceptedTerms", 1},
                                                                    {"minus", -1},
                                                                    {"min", std::numeric_limits<std::int64_t>::min()},
                                                                    {"max", std::numeric_limits<std::int64_t>::max()}};
    // NaN is not in this list because it compares unequal to itself and would fail EXPECT_EQ. It
    // is set and checked on its own with isnan.
    const std::vector<std::pair<std::string, double>> floats = {
        {"f.tenth", 0.1},
        {"f.negzero", -0.0},
        {"f.denorm", std::numeric_limits<double>::denorm_min()},
        {"f.max", std::numeric_limits<double>::max()},
        {"f.lowest", std::numeric_limits<double>::lowest()},
        {"f.inf", std::numeric_limits<double>::infinity()},
        {"f.ninf", -std::numeric_limits<double>::infinity()},
        {"f.whole", 3.0},
    };
    {
        PreferenceStore store{DataFolder(dir)};
        ASSERT_TRUE(store.isPersistent());
        for (auto& [k, v] : strings) EXPECT_TRUE(store.SetString(k, v));
        for (auto& [k, v] : ints) EXPECT_TRUE(store.SetInt(k, v));
        for (auto& [k, v] : floats) EXPECT_TRUE(store.SetFloat(k, v));
        EXPECT_TRUE(store.SetFloat("f.nan", std::nan("")));
    }
    PreferenceStore store{DataFolder(dir)};
    for (auto& [k, v] : strings) {
        EXPECT_TRUE(store.HasKey(k));
        EXPECT_EQ(store.GetString(k, "default"), v) << k;
    }
    // The default 42 is none of the stored numbers, so a lost key cannot pass as a correct value.
    for (auto& [k, v] : ints) EXPECT_EQ(store.GetInt(k, 42), v) << k;
    for (auto& [k, v] : floats) {
        double got = store.GetFloat(k, 42);
        EXPECT_EQ(got, v) << k;
        // -0.0 equals 0.0, so only the sign bit shows whether the negative zero was kept.
        EXPECT_EQ(std::signbit(got), std::signbit(v)) << k;
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("f.nan", 42)));
}

TEST_F(StoreFixture, DefaultsKindsDeletionAndSortedKeys) {
    PreferenceStore store{DataFolder(dir)};
    EXPECT_FALSE(store.HasKey("HasRated"));
    EXPECT_EQ(store.GetString("HasRated", "none"), "none");
    EXPECT_EQ(store.GetInt("HasRated", 7), 7);
    EXPECT_DOUBLE_EQ(store.GetFloat("HasRated", 0.5), 0.5);

    store.SetString("b", "text");
    store.SetInt("a", 5);
    store.SetFloat("c", 2.5);
    // A value of one kind does not read as another.
    EXPECT_EQ(store.GetInt("b", -1), -1);
    EXPECT_EQ(store.GetString("a", "x"), "x");
    EXPECT_DOUBLE_EQ(store.GetFloat("a", -1), -1);
    // Setting another kind replaces the value.
    store.SetInt("b", 9);
    EXPECT_EQ(store.GetInt("b"), 9);
    EXPECT_EQ(store.GetString("b", "gone"), "gone");

    store.SetString("\xE9\x94\xAE", "");  // sorts after every ASCII key
    store.SetString("A", "");
    // Keys come in byte order, not alphabetical order: "A" (65) precedes "a" (97), and a first
    // byte of 0xE9 (233) comes last.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"A", "a", "b", "c", "\xE9\x94\xAE"}));
    EXPECT_TRUE(store.DeleteKey("b"));
    EXPECT_FALSE(store.HasKey("b"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(StoreFixture, DumpLinesAreSortedKeyTabValueWithEscapes) {
    PreferenceStore store{DataFolder(dir)};
    store.SetString("SaveData_v2", R"({"gems":3})");
    store.SetInt("HasAcceptedTerms", 1);
    store.SetFloat("volume", 0.1);
    // The length 21 carries the text past its zero byte. In the dump that byte becomes the four
    // characters \x00, and tab, newline and backslash are escaped too, so each entry stays on one
    // line with a single real tab after the key.
    store.SetString("odd", std::string("tab\there\nnew\\line\0end", 21));
    store.SetString("zh", "继续");
    EXPECT_EQ(store.DumpLines(), (std::vector<std::string>{
                                     "HasAcceptedTerms\t1",
                                     "SaveData_v2\t{\"gems\":3}",
                                     "odd\ttab\\there\\nnew\\\\line\\x00end",
                                     "volume\t0.1",
                                     "zh\t继续",
                                 }));
}

// Each child sets a value and is killed the moment the call returns.
TEST_F(StoreFixture, AValueSurvivesAProcessKilledRightAfterSettingIt) {
    fs::create_directories(dir);
    for (int round = 0; round < 5; ++round) {
        // No store is open in the parent at this point, as the one below closes at the end of each
        // round. An SQLite connection must not be carried across a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PreferenceStore store{DataFolder(dir)};
            bool ok = store.SetString("SaveData_v2", "{\"level\":" + std::to_string(round) + "}");
            // The call stands before "&& ok" so that the second write is tried even if the first
            // one failed.
            ok = store.SetInt("round" + std::to_string(round), round) && ok;
            // The child reports through its exit code, 3 for a refused write and 4 if the kill did
            // not work. _exit keeps it from running the test framework's own shutdown.
            if (!ok) _exit(3);
            // SIGKILL cannot be caught, so the store's destructor does not run and nothing can be
            // flushed late.
            kill(getpid(), SIGKILL);
            _exit(4);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        PreferenceStore store{DataFolder(dir)};
        EXPECT_EQ(store.GetString("SaveData_v2"), "{\"level\":" + std::to_string(round) + "}");
        // Earlier rounds must survive the later kills too: round 2 checks round0, round1 and
        // round2.
        for (int r = 0; r <= round; ++r) EXPECT_EQ(store.GetInt("round" + std::to_string(r), -1), r);
    }
    EXPECT_TRUE(MovedAside().empty());
    // The durability rests on the journal mode kept in the file (and synchronous=FULL per link).
    sqlite3* db = nullptr;
    // Opened with plain SQLite because WAL mode is recorded in the file, so a connection that sets
    // nothing still reports it.
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement, so it has to be compared before the finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The writes of one moment go in one transaction: a process killed before it ends keeps none of
// them, one killed after keeps all; a transaction inside another joins it.
TEST_F(StoreFixture, ATransactionKeepsAllOfItsWritesOrNone) {
    fs::create_directories(dir);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PreferenceStore store{DataFolder(dir)};
        {
            PreferenceStore::Transaction moment(&store);
            bool ok = store.SetString("SaveData_v2", "{\"level\":7}");
            ok = store.SetString("PlayerStats_v2", "{\"wins\":7}") && ok;
            {
                PreferenceStore::Transaction inner(&store);
                ok = store.SetInt("inner", 1) && ok;
                ok = inner.Commit() && ok;  // joins the outer one: nothing is written yet
            }
            if (!ok || !moment.Commit()) _exit(3);
        }
        // Never committed: the kill comes while it is open, so the parent must find level 7 and
        // not 8, and no "late" key.
        PreferenceStore::Transaction unfinished(&store);
        store.SetString("SaveData_v2", "{\"level\":8}");
        store.SetInt("late", 1);
        kill(getpid(), SIGKILL);
        _exit(4);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    PreferenceStore store{DataFolder(dir)};
    EXPECT_EQ(store.GetString("SaveData_v2"), "{\"level\":7}");
    EXPECT_EQ(store.GetString("PlayerStats_v2"), "{\"wins\":7}");
    EXPECT_EQ(store.GetInt("inner"), 1);
    EXPECT_FALSE(store.HasKey("late"));

    // Until the outermost one ends, another reader sees none of it.
    {
        // Neither transaction here calls Commit. Leaving the outer block is enough to write, as
        // the read-only store opened after it finds 2.
        PreferenceStore::Transaction outer(&store);
        {
            PreferenceStore::Transaction inner(&store);
            ASSERT_TRUE(store.SetInt("pending", 2));
        }
        EXPECT_EQ(store.GetInt("pending"), 2);  // the writer reads its own writes
        EXPECT_FALSE(PreferenceStore(dbFile(), PreferenceStore::Access::ReadOnly).HasKey("pending"));
    }
    EXPECT_EQ(PreferenceStore(dbFile(), PreferenceStore::Access::ReadOnly).GetInt("pending"), 2);
    // A transaction on a null store does nothing and its Commit reports success, so a caller
    // without a store needs no special case.
    PreferenceStore::Transaction none(nullptr);
    EXPECT_TRUE(none.Commit());
}

// A store that takes no writes says so at the end of a transaction too.
TEST_F(StoreFixture, ATransactionOnAStoreThatCannotBeWrittenFails) {
    // The folders do not exist and read-only access does not make them, so the write inside fails
    // and Commit must return false as well.
    PreferenceStore store{dir / "missing" / "deeper" / PreferenceStore::kFileName, PreferenceStore::Access::ReadOnly};
    PreferenceStore::Transaction moment(&store);
    EXPECT_FALSE(store.SetInt("x", 1));
    EXPECT_FALSE(moment.Commit());
}

// The stream closes on return, so the bytes are in the file before a store opens it. An empty
// string leaves a file of length zero.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a database file with the given SQL, outside the store.
void MakeDatabase(const fs::path& p, const char* sql) {
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Ways to make the database file unusable. DamageName uses the values as indexes, so their order
// must match kNames.
enum class Damage { Garbage, WrongSchema, ForeignTables, BrokenHeader };

// StoreFixture already derives from Test, so only the parameter interface is added to get
// GetParam.
class UnusableFile : public StoreFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(UnusableFile, IsMovedAsideWithAWarningAndAFreshStoreWorks) {
    fs::create_directories(dir);
    switch (GetParam()) {
        case Damage::Garbage:
            WriteFile(dbFile(), std::string(5000, '\x5A') + "not a database");
            break;
        case Damage::WrongSchema:
            // A valid database with a table called prefs and a version set, but with other
            // columns: the name and version alone must not be enough to accept it.
            MakeDatabase(dbFile(), "CREATE TABLE prefs(name TEXT, value TEXT); PRAGMA user_version=1;");
            break;
        case Damage::ForeignTables:
            MakeDatabase(dbFile(), "CREATE TABLE scores(id INTEGER PRIMARY KEY, score INTEGER);");
            break;
        case Damage::BrokenHeader: {
            {
                // The block closes this store before the file is read, so the bytes are those of a
                // finished database.
                PreferenceStore good{DataFolder(dir)};
                good.SetString("k", "v");
            }
            std::string bytes = ReadFile(dbFile());
            ASSERT_GT(bytes.size(), 100u);
            // An SQLite file starts with a 100-byte header whose first 16 bytes identify the
            // format. Overwriting just those leaves the rest, including the stored "k", intact.
            for (int i = 0; i < 16; ++i) bytes[static_cast<std::size_t>(i)] = '#';
            WriteFile(dbFile(), bytes);
            // Leftover journal files would belong to the undamaged database. Removing one that is
            // not there is no error.
            fs::remove(fs::path(dbFile().string() + "-wal"));
            fs::remove(fs::path(dbFile().string() + "-shm"));
            break;
        }
    }
    // Taken before the store touches the file, to compare with the copy that was moved aside.
    std::string before = ReadFile(dbFile());
    {
        PreferenceStore store{DataFolder(dir)};
        EXPECT_TRUE(store.isPersistent());
        // Matters for BrokenHeader, where the old file did hold "k": the new store must start
        // empty.
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_TRUE(store.SetString("SaveData_v2", "{}"));
    }
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadFile(moved[0]) == before);  // kept as it was, for inspection
    EXPECT_TRUE(Logged(Log::Level::Warning, "moved it aside"));
    // Opening again must find the new file sound, so no second file is moved aside.
    PreferenceStore again{DataFolder(dir)};
    EXPECT_EQ(again.GetString("SaveData_v2"), "{}");
    EXPECT_EQ(MovedAside().size(), 1u);
}

std::string DamageName(const ::testing::TestParamInfo<Damage>& info) {
    static const char* const kNames[] = {"Garbage", "WrongSchema", "ForeignTables", "BrokenHeader"};
    return std::string(kNames[static_cast<int>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableFile,
                         ::testing::Values(Damage::Garbage, Damage::WrongSchema, Damage::ForeignTables,
                                           Damage::BrokenHeader),
                         DamageName);

// The hook runs once the file holds a write: after each one outside a transaction, after the
// outermost commit for those inside, never for writes kept in memory or refused.
TEST_F(StoreFixture, TheCommitHookRunsOnceEachWriteReachesTheFile) {
    // Two single writes give 2 calls. The two writes in nested transactions then add just one, at
    // the outer commit, making 3.
    PreferenceStore store{DataFolder(dir)};
    int commits = 0;
    store.SetCommitHook([&] { ++commits; });
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.DeleteKey("a"));
    EXPECT_EQ(commits, 2);
    {
        PreferenceStore::Transaction outer(&store);
        store.SetString("SaveData_v2", "{}");
        {
            PreferenceStore::Transaction inner(&store);
            store.SetInt("b", 2);
        }
        EXPECT_EQ(commits, 2) << "nothing is in the file before the outermost commit";
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(commits, 3);

    fs::create_directories(dir / "plain");
    WriteFile(dir / "plain" / "file", "x");
    // The parent of this path is a plain file, so no folder can be made there and the store falls
    // back to memory.
    PreferenceStore memory(dir / "plain" / "file" / "prefs.sqlite");
    int memoryCommits = 0;
    memory.SetCommitHook([&] { ++memoryCommits; });
    EXPECT_FALSE(memory.SetInt("a", 1));
    PreferenceStore::Transaction moment(&memory);
    memory.SetInt("b", 1);
    EXPECT_FALSE(moment.Commit());
    EXPECT_EQ(memoryCommits, 0);
}

// SQLite treats a file of length zero as a new database, so it must not be taken for damage.
TEST_F(StoreFixture, AnEmptyFileIsTakenAsANewDatabase) {
    fs::create_directories(dir);
    WriteFile(dbFile(), "");
    PreferenceStore store{DataFolder(dir)};
    EXPECT_TRUE(store.SetInt("a", 1));
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(StoreFixture, WithNoUsableLocationValuesLiveInMemoryAndWritesSaySo) {
    fs::create_directories(dir);
    WriteFile(dir / "file", "x");
    PreferenceStore store(dir / "file" / "prefs.sqlite");  // a path below a plain file
    EXPECT_FALSE(store.isPersistent());
    // The write returns false because nothing was saved, yet the same object still reads the value
    // back.
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(Logged(Log::Level::Error, "kept in memory"));
}

// Saves one environment variable and puts it back when the scope ends. The optional keeps "not
// set" apart from "set to an empty string", so an unset variable is unset again.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        // Copied at once, since a later setenv may invalidate the pointer from getenv.
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(DataFolder, ExplicitThenXdgThenHome) {
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    // An explicit path is used as it is, while the folders found through the environment get
    // "ringtower" appended.
    EXPECT_EQ(DataFolder("/tmp/explicit").path(), fs::path("/tmp/explicit"));
    EXPECT_EQ(DataFolder().path(), fs::path("/xdg/data/ringtower"));
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(DataFolder().path(), fs::path("/home/player/.local/share/ringtower"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder().path(), fs::path("/home/player/.local/share/ringtower"));
}

TEST_F(StoreFixture, TheFolderIsCreatedWhenMissing) {
    fs::path nested = dir / "a" / "b";
    PreferenceStore store{DataFolder(nested)};
    EXPECT_TRUE(fs::is_regular_file(nested / PreferenceStore::kFileName));
    EXPECT_EQ(store.databasePath(), nested / PreferenceStore::kFileName);
}

}  // namespace

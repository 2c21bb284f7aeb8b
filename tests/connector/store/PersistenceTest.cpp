/*
 * Checks the stores that keep records under a name, in memory or as one encrypted file per name,
 * and the cache built on top of them. A FilePersistence answers from memory what it already holds
 * and otherwise decrypts the file, so tests open a second store on the same folder whenever they
 * mean to read what is on disk. The salt is shared by the class and has to be set before a store
 * is built. Much of the rest deals with failure: unreadable files, refused names, a full disk,
 * planted links and texts nested too deeply, where old data must survive and the caller must be
 * told.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/records/SessionUser.h"
#include "connector/request/internal/RawRequest.h"
#include "connector/store/FilePersistence.h"
#include "connector/store/MemoryPersistence.h"
#include "connector/store/PersistenceFactory.h"
#include "connector/store/VelmoraCache.h"
#include "tests/connector/support/CapturedLog.h"
#include "tests/connector/support/TempDir.h"
#include "tests/connector/support/TestSecrets.h"
#include "tests/support/SmallTmpfs.h"

namespace {
using namespace VelmoraConnector;
namespace fs = std::filesystem;

// Each call builds a new object with the same contents. Tests compare it by its JSON where a
// decoded copy is expected, and by pointer where the same object must come back. The single
// default ABTest puts a nested list of records into the stored text.
std::shared_ptr<SessionUser> Alice() {
    auto user = std::make_shared<SessionUser>();
    user->userId = 42;
    user->username = "alice";
    user->password = "pw";
    user->abTests = std::vector<std::shared_ptr<ABTest>>{std::make_shared<ABTest>()};
    return user;
}

// Reads the raw bytes without any newline translation. A file that does not exist gives an empty
// result, not an error.
Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Gives every test its own folder and log. The secrets are applied before the test body runs, as
// the file stores built there need the shared salt.
class Stores : public testing::Test {
protected:
    void SetUp() override { ConnectorTests::ApplyTestSecrets(); }
    ConnectorTests::TempDir dir;
    ConnectorTests::CapturedLog log;
};

TEST(MemoryStore, GetAnswersDefaultNullObjectOrCastError) {
    MemoryPersistence store;
    auto fallback = std::make_shared<Item>();
    // The fallback answers for a name that is absent. A name stored with null is present, so it
    // gives null even when a fallback is passed.
    EXPECT_EQ(store.Get<Item>("absent", fallback), fallback);
    store.Put("null", nullptr);
    EXPECT_EQ(store.Get<Item>("null", fallback), nullptr);
    auto item = std::make_shared<Item>();
    EXPECT_TRUE(store.Put("item", item));
    EXPECT_EQ(store.Get<Item>("item"), item);
    // Asking for the wrong class throws; it does not give the default, which would look like an
    // absent entry.
    EXPECT_THROW(store.Get<ABTest>("item"), InvalidCastError);
    EXPECT_TRUE(store.Contains("item"));
    // The names come back sorted: "null" was put first but is listed second.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"item", "null"}));
    EXPECT_TRUE(store.Remove("item"));
    EXPECT_FALSE(store.Remove("item"));
}

TEST_F(Stores, FileHoldsTheEncryptedJsonTextAndNothingElse) {
    auto store = PersistenceFactory::Create(dir.Path().string(), ConnectorTests::SharedKey());
    auto user = Alice();
    ASSERT_TRUE(store->Put("user", user));
    const Bytes file = ReadFile(dir / "user");
    // Decrypts the file apart from the store, with the shared key and the configured salt.
    // Equality with the plain JSON text shows that there is no header, name or padding around it.
    const Bytes plain = Encryption::Decrypt(file, ConnectorTests::SharedKey(),
                                            Encryption::StringToByteArray(ConnectorTests::FileStoreSaltHex));
    EXPECT_EQ(std::string(plain.begin(), plain.end()), user->ToJsonText());
}

TEST_F(Stores, ValuesSurviveARestartAndStayTheSameObjectWithinAProcess) {
    {
        // The inner block destroys the first store, so the second has nothing but the file to read
        // from.
        FilePersistence first(dir.Path().string(), ConnectorTests::SharedKey());
        first.Put("user", Alice());
    }
    FilePersistence second(dir.Path().string(), ConnectorTests::SharedKey());
    auto read = second.Get<SessionUser>("user");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ToJson(), Alice()->ToJson());
    // The first Get decoded the file and kept the result; the second must return that same object,
    // so changes made through one pointer are seen through the other.
    EXPECT_EQ(second.Get<SessionUser>("user"), read);
    EXPECT_TRUE(second.Contains("user"));
    EXPECT_EQ(second.Keys(), std::vector<std::string>{"user"});
}

TEST_F(Stores, TrailingSlashNamesTheSameFolder) {
    FilePersistence withSlash(dir.Path().string() + "/", ConnectorTests::SharedKey());
    // The slash is removed on construction, so both spellings lead to the same file names.
    EXPECT_EQ(withSlash.BasePath(), dir.Path().string());
    withSlash.Put("x", Alice());
    FilePersistence without(dir.Path().string(), ConnectorTests::SharedKey());
    EXPECT_NE(without.Get<SessionUser>("x"), nullptr);
    EXPECT_TRUE(fs::exists(dir / "x"));
}

TEST_F(Stores, CreatesItsFolder) {
    const std::string nested = dir / "a/b/c";
    // Constructing the store is enough to make the folder and its missing parents; no write is
    // needed first.
    FilePersistence store(nested, ConnectorTests::SharedKey());
    EXPECT_TRUE(fs::is_directory(nested));
}

// Reading such a file as absent would let the next write replace it: a changed key or a
// damaged disk would cost every stored request.
TEST_F(Stores, AnUnreadableFileIsMovedAsideLoggedAndNeverOverwritten) {
    // One way for a file to become unreadable. Either spoil damages a good file, or the reading
    // store gets a key or salt other than the one the file was written with.
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> spoil;  // of a good file
        std::function<Bytes()> key;                          // the key the reading store has
        std::function<Bytes()> salt;
    };
    const auto sameKey = [] { return ConnectorTests::SharedKey(); };
    const auto sameSalt = [] { return Encryption::StringToByteArray(ConnectorTests::FileStoreSaltHex); };
    const auto keep = [](const std::string&) {};
    const std::vector<Case> cases = {
        {"another key", keep,
         [] {
             Bytes other = ConnectorTests::SharedKey();
             // A single changed bit in the key must be enough to make the file unreadable.
             other[0] ^= 0x01;
             return other;
         },
         sameSalt},
        {
            "another vector",
            keep,
            sameKey,
            [] {
                Bytes other = Encryption::StringToByteArray(ConnectorTests::FileStoreSaltHex);
                // Byte 15 is the last of a 16-byte salt. One changed bit there has to be noticed,
                // not passed on as a slightly different text.
                other[15] ^= 0x80;
                return other;
            },
        },
        {"cut short", [](const std::string& file) { fs::resize_file(file, fs::file_size(file) - 5); }, sameKey,
         sameSalt},
        {"not encrypted", [](const std::string& file) { std::ofstream(file, std::ios::trunc) << "not encrypted"; },
         sameKey, sameSalt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectorTests::TempDir folder;
        const std::string base = folder.Path().string();
        // The writing store is a temporary and is gone after this statement, so the reading store
        // below cannot get the value from memory.
        FilePersistence(base, ConnectorTests::SharedKey()).Put("user", Alice());
        c.spoil(folder / "user");
        // Taken after the damage and before the read, to prove at the end that the moved file
        // holds exactly these bytes.
        const Bytes spoilt = ReadFile(folder / "user");
        log.Clear();

        // The salt has to be in place before the reading store is built and is put back right
        // after. The read itself happens later, so the store must work with the salt it was
        // constructed with; otherwise the "another vector" case would read the file without
        // trouble.
        FilePersistence::SetSharedSalt(c.salt());
        FilePersistence reading(base, c.key());
        ConnectorTests::ApplyTestSecrets();
        auto fallback = std::make_shared<SessionUser>();
        EXPECT_EQ(reading.Get<SessionUser>("user", fallback), fallback);
        ASSERT_EQ(reading.UnreadableFiles().size(), 1u);
        const auto& unreadable = reading.UnreadableFiles()[0];
        EXPECT_EQ(unreadable.Name, "user");
        ASSERT_TRUE(unreadable.MovedTo.has_value());
        EXPECT_EQ(fs::path(*unreadable.MovedTo).parent_path(), folder.Path() / "unreadable");
        // rfind with position 0 finds a match at the start alone, so this tests that the new name
        // begins with "user-".
        EXPECT_EQ(fs::path(*unreadable.MovedTo).filename().string().rfind("user-", 0), 0u) << *unreadable.MovedTo;
        EXPECT_TRUE(log.Has(VelmoraConnector::LogLevel::Error, "FilePersistence: cannot read \"" + folder / "user" +
                                                                   "\": " + unreadable.Reason + "; moved it to \"" +
                                                                   *unreadable.MovedTo + "\""))
            << log.All();
        EXPECT_FALSE(unreadable.Reason.empty());

        // The next write of the name makes a new file; the old bytes stay where they were moved.
        EXPECT_TRUE(reading.Put("user", Alice()));
        // Putting the name again must not touch the moved file, which still has the damaged bytes.
        EXPECT_EQ(ReadFile(*unreadable.MovedTo), spoilt);
        // The folder "unreadable" lies inside the store's folder but must not be listed as a key.
        EXPECT_EQ(reading.Keys(), std::vector<std::string>{"user"});
    }
}

// Where the file cannot be moved aside, it stays, and the name is neither written nor removed.
TEST_F(Stores, AnUnreadableFileThatCannotBeMovedIsKeptInPlace) {
    { std::ofstream(dir / "user") << "garbage"; }
    { std::ofstream(dir / "unreadable") << "a file where the folder would go"; }
    FilePersistence store(dir.Path().string(), ConnectorTests::SharedKey());
    // With no fallback given the answer is null, the same as for an absent name, so
    // UnreadableFiles and the log are what tells the two apart.
    EXPECT_EQ(store.Get<SessionUser>("user"), nullptr);
    ASSERT_EQ(store.UnreadableFiles().size(), 1u);
    EXPECT_FALSE(store.UnreadableFiles()[0].MovedTo.has_value());
    EXPECT_TRUE(log.Contains("it cannot be moved aside"));
    // While the bad file sits in its place the name is blocked for each way of changing it. A
    // background write gets 0 instead of a ticket, and the file keeps its contents.
    EXPECT_FALSE(store.Put("user", Alice()));
    EXPECT_FALSE(store.Remove("user"));
    EXPECT_EQ(store.PutInBackground("user", Alice(), [] { return std::string("{}"); }), 0u);
    std::ifstream kept(dir / "user");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "garbage");
}

TEST_F(Stores, FileOfAnotherRecordClassGivesTheDefault) {
    FilePersistence store(dir.Path().string(), ConnectorTests::SharedKey());
    store.Put("list", std::make_shared<PersistedRequests>());
    // A new store has to decode the file. The first one still holds the PersistedRequests object
    // itself and would not need to read anything.
    FilePersistence fresh(dir.Path().string(), ConnectorTests::SharedKey());
    // A PersistedRequests text read as a user is still an object: it decodes with defaults.
    EXPECT_NE(fresh.Get<SessionUser>("list"), nullptr);
    {
        // The block closes the stream, so the bytes are on disk before the store reads them.
        std::ofstream garbage(dir / "garbage", std::ios::binary);
        garbage << "not encrypted at all";
    }
    EXPECT_EQ(fresh.Get<SessionUser>("garbage"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read"));
}

TEST_F(Stores, KeysThatWouldLeaveTheFolderAreRefused) {
    // The store sits one level below the temporary folder, so "../escape" would land in a place
    // this test can look at afterwards.
    const std::string base = dir / "store";
    FilePersistence store(base, ConnectorTests::SharedKey());
    // The names cover going up a level, the folder itself, the empty name, a subfolder, an
    // absolute path and a backslash. Put, Get, Contains and Remove must all turn them down.
    for (const std::string key : {"../escape", "..", ".", "", "a/b", "/tmp/abs", "..\\win"}) {
        log.Clear();
        EXPECT_FALSE(store.Put(key, Alice())) << key;
        EXPECT_TRUE(log.Contains("refused")) << key;
        EXPECT_EQ(store.Get<SessionUser>(key), nullptr) << key;
        EXPECT_FALSE(store.Contains(key)) << key;
        EXPECT_FALSE(store.Remove(key)) << key;
    }
    EXPECT_FALSE(fs::exists(dir / "escape"));
    EXPECT_TRUE(store.Keys().empty());
    // Dots and hyphens within a name are fine; it is not the characters as such that are refused.
    EXPECT_TRUE(store.Put("fine.name-1", Alice()));
}

TEST_F(Stores, RemoveDeletesTheFileAndReportsTheMemoryEntry) {
    // Leaves a file behind and nothing in memory, since the store is a temporary.
    FilePersistence(dir.Path().string(), ConnectorTests::SharedKey()).Put("a", Alice());
    FilePersistence store(dir.Path().string(), ConnectorTests::SharedKey());
    EXPECT_TRUE(store.Contains("a"));
    // The file is deleted even so: the result tells whether the name was held in memory, not
    // whether a file went away. A caller must not take false to mean that nothing was removed.
    EXPECT_FALSE(store.Remove("a"));  // only on disk so far
    EXPECT_FALSE(fs::exists(dir / "a"));
    store.Put("b", Alice());
    EXPECT_TRUE(store.Remove("b"));
    EXPECT_FALSE(store.Contains("b"));
}

TEST_F(Stores, FailedWriteIsReportedAndTheValueKeptInMemory) {
    FilePersistence store(dir.Path().string(), ConnectorTests::SharedKey());
    fs::create_directory(dir / "taken");  // a folder where the file should go
    auto user = Alice();
    // Put returns false because the file could not be written, yet the value is held in memory and
    // Get returns it. The caller has the newer value until the process ends, and false is the sign
    // that it will not outlast it.
    EXPECT_FALSE(store.Put("taken", user));
    EXPECT_TRUE(log.Contains(VelmoraConnector::LogLevel::Error, "cannot write"));
    EXPECT_EQ(store.Get<SessionUser>("taken"), user);
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
}

// Makes a list whose length tells the writes apart: the tests put 20, 21 or 22 requests and see
// from the size which of them reached the disk. The ids run from "order-0" upwards.
std::shared_ptr<PersistedRequests> RequestList(int count) {
    auto list = std::make_shared<PersistedRequests>();
    for (int i = 0; i < count; ++i) {
        auto raw = std::make_shared<RawRequest>();
        raw->URI = "commerce/purchase";
        raw->Persisted = true;
        raw->requestData = JsonValue{{"receiptTransactionId", "order-" + std::to_string(i)}};
        list->Requests->push_back(raw);
    }
    return list;
}

// Sorts the names because directory_iterator gives them in no particular order. Unlike Keys(),
// this lists whatever lies in the folder, so leftovers of a write would show.
std::vector<std::string> AllNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// On a disk that is full for real, a write, in the caller's thread or in the store's own,
// fails as a whole: the old file stays as it was, and the caller is told.
TEST_F(Stores, AWriteToAFullDiskLeavesTheOldFileAndIsReported) {
    TestSupport::SmallTmpfs disk;
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string base = (disk.Path() / "store").string();
    const std::string file = base + "/persisted_requests";
    FilePersistence store(base, ConnectorTests::SharedKey());
    ASSERT_TRUE(store.Put("persisted_requests", RequestList(20)));
    const Bytes before = ReadFile(file);

    disk.Fill();
    // The list has grown to 21 entries and there is no room for it. The write must fail before the
    // old file with 20 is touched.
    EXPECT_FALSE(store.Put("persisted_requests", RequestList(21)));
    EXPECT_TRUE(log.Contains("No space left on device")) << log.All();
    EXPECT_EQ(ReadFile(file), before);
    const auto later = RequestList(22);
    // The function that makes the text may run later in the store's own thread. It captures the
    // list by value, which keeps the list alive until then.
    const auto ticket = store.PutInBackground("persisted_requests", later, [later] { return later->ToJsonText(); });
    const auto outcome = store.AwaitWrites("persisted_requests");
    ASSERT_TRUE(outcome.has_value());
    // The ticket ties the outcome to this very write and not to the failed Put before it.
    EXPECT_EQ(outcome->Ticket, ticket);
    EXPECT_FALSE(outcome->Written);
    EXPECT_NE(outcome->Error.find("No space left on device"), std::string::npos) << outcome->Error;
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(AllNames(base), std::vector<std::string>{"persisted_requests"}) << "no half-written file is left";
    // A new store reads the file itself. The old one cannot be asked, as it keeps the value of a
    // failed write in memory.
    EXPECT_EQ(FilePersistence(base, ConnectorTests::SharedKey())
                  .Get<PersistedRequests>("persisted_requests")
                  ->Requests->size(),
              20u);

    disk.Free();
    // Failed writes do not block the name: once there is room, the same store writes it again, in
    // contrast to an unreadable file that could not be moved.
    EXPECT_TRUE(store.Put("persisted_requests", RequestList(21)));
    EXPECT_EQ(FilePersistence(base, ConnectorTests::SharedKey())
                  .Get<PersistedRequests>("persisted_requests")
                  ->Requests->size(),
              21u);
}

TEST_F(Stores, WithoutTheSaltConfiguredAStoreRefusesToStart) {
    // The length is checked when the salt is set, so 15 bytes are refused before a store is built
    // with them.
    EXPECT_THROW(FilePersistence::SetSharedSalt(Bytes(15, 0)), std::invalid_argument);
}

TEST_F(Stores, CacheFilesFreshAnswersAndReturnsTheCopyOnCacheOk) {
    auto store = std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey());
    VelmoraCache cache(store);
    auto fresh = Alice();
    fresh->status = "OK";
    // An answer with status OK is stored and handed back as the same object.
    EXPECT_EQ(cache.DoCache(fresh), fresh);
    // The key is the record's class name, an underscore and the id, so a User and a SessionUser
    // with the same id do not share an entry.
    EXPECT_EQ(VelmoraCache::GenerateCacheKey(*fresh), "SessionUser_42");
    EXPECT_TRUE(fs::exists(dir / "SessionUser_42"));

    // This answer carries nothing but the id and the status saying that the held copy is still
    // good. DoCache finds the copy by the id and returns it in place of the answer.
    auto confirm = std::make_shared<SessionUser>();
    confirm->userId = 42;
    confirm->status = "CACHE_OK";
    EXPECT_TRUE(confirm->IsCacheOk());
    EXPECT_EQ(cache.DoCache(confirm), fresh);

    // After a restart the copy comes from the file.
    auto reopened = std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey());
    VelmoraCache again(reopened);
    auto copy = again.DoCache(confirm);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->username, "alice");

    // An answer with a status that is neither of the two passes through unchanged and is not
    // stored.
    auto odd = std::make_shared<SessionUser>();
    odd->userId = 43;
    odd->status = "SOMETHING_ELSE";
    EXPECT_EQ(cache.DoCache(odd), odd);
    EXPECT_FALSE(store->Contains("SessionUser_43"));

    // An answer whose status was never set counts as fresh and is stored.
    auto noStatus = std::make_shared<User>();
    noStatus->userId = 5;
    cache.DoCache(noStatus);
    EXPECT_TRUE(store->Contains("User_5"));
    // The class is given as the template argument and the id as text; together they name the entry
    // "User_5".
    cache.ClearCacheEntry<User>("5");
    EXPECT_FALSE(store->Contains("User_5"));
}

// Stores the id alone and marks what it restores with a fixed username. That makes its work
// visible: the usual decoding could not produce that name.
class UserAsDictionary : public CacheSerializer {
public:
    JsonValue Serialize(const CachedResponse& o, VelmoraCache&) override {
        // The cast to a reference throws bad_cast for anything but a User, so this serializer may
        // be registered for User and classes derived from it only.
        return JsonValue{{"id", dynamic_cast<const User&>(o).userId}};
    }
    std::shared_ptr<CachedResponse> DeSerialize(const JsonValue& o, VelmoraCache&) override {
        auto user = std::make_shared<User>();
        user->userId = o.at("id").get<std::int64_t>();
        user->username = "from-serializer";
        return user;
    }
};

TEST_F(Stores, RegisteredSerializerDecidesTheStoredForm) {
    auto store = std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey());
    VelmoraCache cache(store);
    // Registered before the entry is put, since the stored form is decided as the entry is
    // written.
    cache.RegisterCacheSerializer(typeid(User), std::make_shared<UserAsDictionary>());
    auto user = std::make_shared<User>();
    user->userId = 9;
    user->username = "original";
    cache.PutCacheEntry(user);

    const Bytes plain = Encryption::Decrypt(ReadFile(dir / "User_9"), ConnectorTests::SharedKey(),
                                            Encryption::StringToByteArray(ConnectorTests::FileStoreSaltHex));
    // The username is missing from the file, which shows that the serializer made the text and not
    // the record itself.
    EXPECT_EQ(std::string(plain.begin(), plain.end()), R"({"id":9})");

    VelmoraCache reopened(std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey()));
    // The registration belongs to the cache object and is not kept in the file, so a new cache has
    // to be given the serializer again before it reads the entry.
    reopened.RegisterCacheSerializer(typeid(User), std::make_shared<UserAsDictionary>());
    auto back = reopened.GetCacheEntry<User>(9);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->username, "from-serializer");
    // An id without an entry gives null and no error.
    EXPECT_EQ(reopened.GetCacheEntry<User>(10), nullptr);
}

TEST_F(Stores, ClearRemovesEveryFileIncludingThePersistedRequests) {
    auto store = std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey());
    store->Put("persisted_requests", std::make_shared<PersistedRequests>());
    VelmoraCache cache(store);
    cache.PutCacheEntry(Alice());
    {
        // The store did not write this file and has no entry for it in memory. Clear must empty
        // the folder all the same, not just remove the names it knows.
        std::ofstream other(dir / "written-by-someone-else");
        other << "x";
    }
    cache.Clear();
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    EXPECT_FALSE(store->Contains("persisted_requests"));
}

}  // namespace

namespace {

// Stored requests can hold passwords: only the owner may read them.
TEST_F(Stores, FoldersAndFilesAreTheOwnersAloneAndPlantedLinksAreNotFollowed) {
    const std::string base = dir / "a/b/store";
    auto store = PersistenceFactory::Create(base, ConnectorTests::SharedKey());
    store->Put("persisted_requests", Alice());
    // Masks the mode down to the permission bits, so that the comparisons are exact: one extra bit
    // for group or others fails them.
    const auto perms = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
    // The rule covers the parent folders the store had to create, not just the last one.
    EXPECT_EQ(perms(dir / "a"), fs::perms::owner_all);
    EXPECT_EQ(perms(base), fs::perms::owner_all);
    EXPECT_EQ(perms(base + "/persisted_requests"), fs::perms::owner_read | fs::perms::owner_write);

    // A file an older version left readable to all is tightened at the next write.
    fs::permissions(base + "/persisted_requests",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    store->Put("persisted_requests", Alice());
    EXPECT_EQ(perms(base + "/persisted_requests"), fs::perms::owner_read | fs::perms::owner_write);

    // A link in a file's place is replaced, never written through, and never read through.
    const std::string target = dir / "elsewhere";
    { std::ofstream(target) << "untouched"; }
    fs::create_symlink(target, base + "/linked");
    EXPECT_EQ(PersistenceFactory::Create(base, ConnectorTests::SharedKey())->Get<SessionUser>("linked"), nullptr);
    // create_symlink fails if the name is taken, so this line also shows that the read above
    // removed the link from its place.
    fs::create_symlink(target, base + "/linked");
    EXPECT_TRUE(store->Put("linked", Alice()));
    std::ifstream read(target);
    std::string content((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "untouched");
    // The link itself has given way to a regular file with the usual permissions, while its target
    // keeps its contents.
    EXPECT_FALSE(fs::is_symlink(base + "/linked"));
    EXPECT_EQ(perms(base + "/linked"), fs::perms::owner_read | fs::perms::owner_write);
}

// A request text nested past what a tree may hold (writing it would recurse per level) is
// refused when read, so it can never be sent or listed.
TEST_F(Stores, DeeplyNestedStoredRequestIsRefused) {
    auto store = PersistenceFactory::Create(dir.Path().string(), ConnectorTests::SharedKey());
    // The outer text is well-formed; the nesting sits inside the "Json" string, which holds an
    // object followed by 100000 opening brackets. The depth check must therefore reach the text
    // parsed out of the string, not just the file's own JSON.
    const std::string text = R"({"Requests":[{"URI":"x","Json":"{\"a\":)" + std::string(100000, '[') + R"("}]})";
    const Bytes salt = Encryption::StringToByteArray(ConnectorTests::FileStoreSaltHex);
    // Encrypted with the store's key and salt, so the file decrypts properly and the read fails on
    // the nesting and nothing else.
    const Bytes encrypted = Encryption::Encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                                ConnectorTests::SharedKey(), salt);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(dir / "deep", std::ios::binary)
        .write(reinterpret_cast<const char*>(encrypted.data()), static_cast<std::streamsize>(encrypted.size()));
    // One such request makes the whole list unreadable: Get gives null, not a list with the bad
    // entry left out.
    EXPECT_EQ(store->Get<PersistedRequests>("deep"), nullptr);
    EXPECT_TRUE(log.Contains("nests deeper than 512 levels"));
}

}  // namespace

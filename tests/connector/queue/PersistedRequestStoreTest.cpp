// The queue's stored list: written once per frame however much changed, in exactly the form
// the record writer gives, and never lost to a failed write.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "connector/crypto/Encryption.h"
#include "connector/queue/ManualClock.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/queue/internal/PersistedRequestStore.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/request/catalogue/RequestRegisterCustomEvent.h"
#include "connector/store/FilePersistence.h"
#include "connector/store/MemoryPersistence.h"
#include "tests/connector/support/CapturedLog.h"
#include "tests/connector/support/FakeHttpExecutor.h"
#include "tests/connector/support/TempDir.h"
#include "tests/connector/support/TestSecrets.h"
#include "tests/support/SmallTmpfs.h"

namespace {
using namespace VelmoraConnector;
namespace fs = std::filesystem;

// Reads a stored file as its decrypted bytes, without parsing them, so tests can compare the text
// exactly. The key and salt have to be the ones the file store encrypts with.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const Bytes plain = Encryption::Decrypt(Encryption::ReadFully(file), ConnectorTests::SharedKey(),
                                            Encryption::StringToByteArray(ConnectorTests::FileStoreSaltHex));
    return std::string(plain.begin(), plain.end());
}

// Opens a new FilePersistence on each call, so the count comes from the folder and not from a list
// held by the running queue. A missing list and an absent Requests field both count as 0.
std::size_t StoredOnDisk(const std::string& folder) {
    auto list =
        FilePersistence(folder, ConnectorTests::SharedKey()).Get<PersistedRequests>(QueueExecutor::PersistedRequestKey);
    return list && list->Requests ? list->Requests->size() : 0;
}

std::shared_ptr<RawRequest> Raw(const std::string& description, JsonValue data) {
    auto raw = std::make_shared<RawRequest>();
    raw->URI = "game/common/registerCustomEvent";
    raw->Persisted = true;
    raw->Description = description;
    raw->requestData = std::move(data);
    return raw;
}

// Counts the writes a store is asked for.
class CountingStore : public MemoryPersistence {
public:
    int puts = 0;
    // Counts the call before passing it on, so the number is that of attempted writes, whatever
    // the base class returns.
    bool Put(const std::string& name, std::shared_ptr<Record> value) override {
        ++puts;
        return MemoryPersistence::Put(name, std::move(value));
    }
};

class StoredList : public testing::Test {
protected:
    void SetUp() override { ConnectorTests::ApplyTestSecrets(); }

    std::unique_ptr<QueueExecutor> Queue(std::shared_ptr<IPersistence> store) {
        auto queue = std::make_unique<QueueExecutor>("https://api.test/", 7, std::move(store), fake,
                                                     ConnectorTests::SharedKey());
        queue->SetClock(std::make_shared<ManualClock>());
        // The queue asks through this lambda each time, so a test can switch the network on later
        // by setting `reachable`. It starts as false, which keeps queued requests unsent.
        queue->SetReachability([this] { return reachable; });
        queue->SetUserId(11);
        queue->SetSession("sess-1");
        return queue;
    }
    // Each event is a local that ends with its loop pass, so QueueRequest has to take over what it
    // needs before it returns.
    void QueueEvents(QueueExecutor& queue, int count) {
        for (int i = 0; i < count; ++i) {
            RequestRegisterCustomEvent event;  // persisted
            event.eventName = "event-" + std::to_string(i);
            queue.QueueRequest(event);
        }
    }

    std::shared_ptr<ConnectorTests::FakeHttpExecutor> fake =
        std::make_shared<ConnectorTests::FakeHttpExecutor>(ConnectorTests::SharedKey());
    bool reachable = false;
    ConnectorTests::TempDir dir;
    ConnectorTests::CapturedLog log;
};

// The file's text is joined from each request's own text on the store's thread: it must be
// byte for byte what the record writer makes of the whole list.
TEST_F(StoredList, TheWrittenTextIsTheRecordWritersText) {
    auto file = std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey());
    PersistedRequestStore store(file);
    const std::string path = dir / QueueExecutor::PersistedRequestKey;
    // Chosen for the places where joined text could differ from the record writer's: characters
    // that need escaping, multi-byte text, control characters, nested values, an empty description
    // and a null entry in the list.
    const std::vector<std::shared_ptr<RawRequest>> requests = {
        Raw("plain", {{"eventName", "won"}}),
        Raw("quotes \" and \\ and \n", {{"nested", {{"a", {1, 2.5, nullptr, true}}}}}),
        Raw("caf\xc3\xa9 \xe6\xbc\xa2\xe5\xad\x97 \xf0\x9f\x8e\xaf", {{"text", "\x01\x1f\xe2\x80\xa8"}}),
        nullptr,
        Raw("", JsonValue::object()),
    };
    for (const auto& raw : requests) store.Add(raw);
    store.Write();
    // This is the live list, not a copy. The comparison after the change and the removal below
    // uses it without fetching it again.
    auto list = file->Get<PersistedRequests>(QueueExecutor::PersistedRequestKey);
    ASSERT_EQ(list->Requests->size(), requests.size());
    EXPECT_EQ(FileText(path), list->ToJsonText());

    // A counted retry is a change of that request's own text.
    requests[0]->Retries = 2;
    // Setting the field alone does not tell the store anything. Changed is the notice that the
    // text of this request has to be made again.
    store.Changed(requests[0]);
    store.Remove(requests[1]);
    store.Finish();
    EXPECT_EQ(FileText(path), list->ToJsonText());
    EXPECT_NE(FileText(path).find(R"("Retries":2)"), std::string::npos);

    for (const auto& raw : requests) {
        // The null entry cannot be named for removal, so it is skipped here and is the one element
        // left in the file.
        if (raw) store.Remove(raw);
    }
    store.Finish();
    EXPECT_EQ(FileText(path), R"({"Requests":[null]})");
}

TEST_F(StoredList, AQueueWritesItsListAtMostOncePerFrame) {
    auto store = std::make_shared<CountingStore>();
    auto queue = Queue(store);
    QueueEvents(*queue, 200);
    const int created = store->puts;  // the new list is handed to the store at once
    queue->Update();
    // All 200 additions share a single write, made by the first frame after them.
    EXPECT_EQ(store->puts, created + 1);
    queue->Update();
    EXPECT_EQ(store->puts, created + 1) << "nothing changed";

    reachable = true;
    for (int i = 0; i < 200; ++i) fake->Ok(JsonValue::object());
    for (int frame = 0; frame < 40; ++frame) {
        const int before = store->puts;
        queue->Update();
        // The bound is per frame and not a total: a frame in which nothing on the list changes may
        // write nothing, and one that ends a request may write once.
        EXPECT_LE(store->puts, before + 1);
    }
}

// Requests added are on disk when the frame ends, before any is sent.
TEST_F(StoredList, AddedRequestsAreOnDiskWhenTheFrameEndsAndRemovalsSoonAfter) {
    auto queue = Queue(std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey()));
    QueueEvents(*queue, 300);
    queue->Update();
    EXPECT_EQ(StoredOnDisk(dir.Path().string()), 300u);

    reachable = true;
    // Leaves the first request in flight, so the file can be looked at after the send and before
    // an answer. It then holds the 300 earlier requests plus the new one, the sent one included.
    fake->Pending();
    QueueEvents(*queue, 1);
    queue->Update();  // writes, then sends
    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(StoredOnDisk(dir.Path().string()), 301u);

    // More answers than the 301 requests need, so the loop cannot run short. The frame limit below
    // ends the test if the queue never becomes idle.
    for (int i = 0; i < 400; ++i) fake->Ok(JsonValue::object());
    fake->CompleteOk(JsonValue::object());
    for (int frame = 0; frame < 10000 && !queue->Idle(); ++frame) queue->Update();
    EXPECT_EQ(fake->sent.size(), 301u);
    queue.reset();  // a host that ends writes what is left
    EXPECT_EQ(StoredOnDisk(dir.Path().string()), 0u);
}

// A full disk: the old file stays, the requests stay queued in memory, the caller is told, and
// the write is tried again until it works.
TEST_F(StoredList, AFailedWriteKeepsTheRequestsQueuedAndIsTriedAgain) {
    // A small file system of its own can be filled up without touching the real disk. Where it
    // cannot be mounted the test is skipped, not failed.
    TestSupport::SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string base = (disk.Path() / "store").string();
    auto queue = Queue(std::make_shared<FilePersistence>(base, ConnectorTests::SharedKey()));
    QueueEvents(*queue, 20);
    queue->Update();
    ASSERT_EQ(StoredOnDisk(base), 20u);
    ASSERT_FALSE(queue->PersistedRequestsWriteFailure());

    disk.Fill();
    QueueEvents(*queue, 5);
    queue->Update();
    const auto failure = queue->PersistedRequestsWriteFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
    EXPECT_TRUE(log.Contains(VelmoraConnector::LogLevel::Error, "Cannot write the stored requests")) << log.All();
    EXPECT_EQ(StoredOnDisk(base), 20u) << "the old file is as it was";
    // Nothing is reachable, so nothing was sent: the 20 old and 5 new requests are all still
    // queued in memory, while the file holds only the first 20.
    EXPECT_EQ(queue->GetRequestsOut(), 25);

    disk.Free();
    // The deadline uses real time because the manual clock is not moved in this loop. The new
    // attempt therefore does not depend on that clock, and the loop still ends if writing never
    // recovers.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (queue->PersistedRequestsWriteFailure() && std::chrono::steady_clock::now() < deadline) {
        queue->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Brings any remaining change to the file before it is counted below.
    queue->WritePersistedRequests();
    EXPECT_FALSE(queue->PersistedRequestsWriteFailure());
    EXPECT_TRUE(log.Contains("The stored requests are written again"));
    EXPECT_EQ(StoredOnDisk(base), 25u);
}

}  // namespace

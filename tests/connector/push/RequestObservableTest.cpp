// Request observables through a real queue over a scripted transport.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/crypto/Encryption.h"
#include "connector/push/CachedRequestObservableHandler.h"
#include "connector/push/FirebaseClientPushReceiver.h"
#include "connector/push/RequestObservableHandler.h"
#include "connector/queue/ManualClock.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/store/MemoryPersistence.h"
#include "connector/store/VelmoraCache.h"
#include "tests/connector/push/TestObservableRequests.h"
#include "tests/connector/support/FakeHttpExecutor.h"
#include "tests/connector/support/TestSecrets.h"

namespace {
using namespace VelmoraConnector;
using ConnectorTests::FakeHttpExecutor;
using ConnectorTests::TestGetThread;
using ConnectorTests::TestThread;

constexpr const char* Api = "https://api.test/";

// The payload carries no type here; the type entry beside it is enough to pick the message class.
std::map<std::string, std::string> NotifyPush(const std::string& path) {
    return {{"velmora.type", "velmora.client.push"},
            {"velmora.client.push.type", "NOTIFY_OBSERVABLE"},
            {"velmora.client.push.payload", R"({"observablePath":")" + path + "\"}"}};
}

// Joins both halves: pushes reach a RequestObservableHandler through the push handler, and its
// requests go out through a real QueueExecutor whose clock, network state and transport the tests
// control. Transport and queue are given the same key, so the fake can read the requests and
// encrypt its answers.
class RequestObservables : public testing::Test {
protected:
    void SetUp() override {
        ConnectorTests::ApplyTestSecrets();
        queue->SetClock(clock);
        queue->SetReachability([] { return true; });
        // User and session are set up front because a request that needs a login would otherwise
        // wait in the queue unsent.
        queue->SetUserId(11);
        queue->SetSession("sess-1");
    }

    // Builds the request for a thread path ("chats/chatThread/ID").
    static std::shared_ptr<TestGetThread> ForPath(const ObservablePath& path) {
        auto request = std::make_shared<TestGetThread>();
        // The id is the third element, whatever its type: "chats/chatThread/5" gives 5. A shorter
        // path such as "chats" has none and leaves the id at 0.
        if (path.Path.size() >= 3) request->chatThreadId = std::stoll(ObservablePath::Text(path.Path[2]));
        return request;
    }

    void Frames(int count) {
        // One Update is one frame. A request starts in one frame and ends in a later one, so an
        // answer that is ready at once needs two.
        for (int i = 0; i < count; ++i) queue->Update();
    }

    struct Delivered {
        std::string path;
        std::shared_ptr<TestThread> answer;
    };

    std::shared_ptr<FakeHttpExecutor> fake = std::make_shared<FakeHttpExecutor>(ConnectorTests::SharedKey());
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<QueueExecutor> queue = std::make_shared<QueueExecutor>(
        Api, 7, std::make_shared<MemoryPersistence>(), fake, ConnectorTests::SharedKey());
    std::shared_ptr<ClientPushHandler> pushes = std::make_shared<ClientPushHandler>();
    FirebaseClientPushReceiver receiver{pushes};
    std::vector<Delivered> delivered;
    RequestObservableHandler<TestGetThread>::ResponseReceiver Record() {
        return [this](const ObservablePath& path, std::shared_ptr<TestThread> answer) {
            delivered.push_back({path.ToString(), std::move(answer)});
        };
    }
};

TEST_F(RequestObservables, APushQueuesTheGeneratedRequestAndTheAnswerGoesToTheReceiver) {
    // No interval is given, so nothing here runs on a timer. The prefix names no thread; the id in
    // the request comes from the pushed path.
    RequestObservableHandler<TestGetThread> observable(pushes, queue, ChatThreadObservablePath(), std::nullopt, ForPath,
                                                       Record());
    receiver.OnFirebaseMessage(NotifyPush("chats/chatThread/5"));
    // Scripting the answer after the push is still in time: the push just queues the request, and
    // nothing is sent before the first frame.
    fake->Ok({{"status", "OK"}, {"chatThreadId", 5}, {"messages", {"hi"}}});
    Frames(2);

    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(fake->sent[0].Uri(Api), "test/getThread");
    EXPECT_EQ(fake->sent[0].json["chatThreadId"], 5);
    EXPECT_EQ(fake->sent[0].json["userId"], 11);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].path, "chats/chatThread/5");
    ASSERT_TRUE(delivered[0].answer);
    EXPECT_EQ(delivered[0].answer->messages, (List<std::string>{{"hi"}}));
    EXPECT_EQ(observable.Outstanding(), 0);
}

TEST_F(RequestObservables, AFailedConnectionIsRetriedOnceThenTheReceiverGetsNone) {
    RequestObservableHandler<TestGetThread> observable(pushes, queue, ChatThreadObservablePath(77), std::nullopt,
                                                       ForPath, Record());
    // With no push to name a path, Notify uses the handler's own prefix, and ForPath reads the 77
    // from it.
    observable.Notify();
    fake->TransportFailure().TransportFailure();
    Frames(2);  // sent, failed: a 5 s pause
    // Passes the 5 s pause, so the next frames may try again. That makes two sends, the first and
    // one retry, and then a null answer tells the receiver of the failure.
    clock->Advance(6);
    Frames(3);  // the one retry, failed again: given up
    EXPECT_EQ(fake->sent.size(), 2u);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].path, "chats/chatThread/77");
    EXPECT_FALSE(delivered[0].answer);
}

TEST_F(RequestObservables, AnswersAfterDestroyOrDeletionAreDropped) {
    auto observable = std::make_unique<RequestObservableHandler<TestGetThread>>(
        pushes, queue, ChatThreadObservablePath(), std::nullopt, ForPath, Record());
    observable->Notify();
    // Keeps the request in flight, so that its answer can arrive after Destroy.
    fake->Pending();
    Frames(1);
    observable->Destroy();
    fake->CompleteOk({{"chatThreadId", 1}});
    Frames(1);
    EXPECT_TRUE(delivered.empty());

    // Deleted with a request under way: the late answer finds no handler and does no harm.
    observable = std::make_unique<RequestObservableHandler<TestGetThread>>(pushes, queue, ChatThreadObservablePath(),
                                                                           std::nullopt, ForPath, Record());
    observable->Notify();
    fake->Pending();
    Frames(1);
    // The queue still has the request under way, so the code that takes the answer must notice
    // that its handler is gone instead of reaching into it.
    observable.reset();
    fake->CompleteOk({{"chatThreadId", 1}});
    Frames(1);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(RequestObservables, TheCachedVariantSendsTheCopysKeysFilesFreshAnswersAndDropsCacheOk) {
    auto store = std::make_shared<MemoryPersistence>();
    auto cache = std::make_shared<VelmoraCache>(store);
    std::shared_ptr<TestThread> current;  // the host's copy
    CachedRequestObservableHandler<TestGetThread> observable(
        pushes, queue, ChatThreadObservablePath(5), std::nullopt, ForPath,
        [&](const ObservablePath& path, std::shared_ptr<TestThread> answer) {
            delivered.push_back({path.ToString(), answer});
            // The last constructor argument hands current back when the next request is made, so
            // each delivery decides the keys that are sent afterwards.
            current = answer;
        },
        cache, [&] { return current; });

    // No copy yet: no keys; the fresh answer is filed and delivered.
    fake->Ok({{"status", "OK"}, {"cacheKey", "k1"}, {"cacheTimestamp", "t1"}, {"chatThreadId", 5}});
    observable.Notify();
    Frames(2);
    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_TRUE(fake->sent[0].json["cacheKey"].is_null());
    ASSERT_EQ(delivered.size(), 1u);
    // The entry's name is made of the class name and CacheIdentifier: "TestThread" and "thread_5",
    // joined by an underscore.
    EXPECT_TRUE(store->Contains("TestThread_thread_5"));
    EXPECT_EQ(cache->GetCacheEntry<TestThread>("thread_5")->cacheKey, "k1");

    // With a copy: its keys travel; "CACHE_OK" means the copy is current and nothing is delivered.
    fake->Ok({{"status", "CACHE_OK"}});
    receiver.OnFirebaseMessage(NotifyPush("chats/chatThread/5"));
    Frames(2);
    ASSERT_EQ(fake->sent.size(), 2u);
    EXPECT_EQ(fake->sent[1].json["cacheKey"], "k1");
    EXPECT_EQ(fake->sent[1].json["cacheTimestamp"], "t1");
    EXPECT_EQ(delivered.size(), 1u);

    // New data: delivered and filed over the old copy.
    fake->Ok({{"status", "OK"}, {"cacheKey", "k2"}, {"chatThreadId", 5}, {"messages", {"new"}}});
    receiver.OnFirebaseMessage(NotifyPush("chats/chatThread/5"));
    Frames(2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].answer->cacheKey, "k2");
    EXPECT_EQ(cache->GetCacheEntry<TestThread>("thread_5")->cacheKey, "k2");

    // A failed request (no answer) is dropped too.
    fake->ServerError("BROKEN");
    observable.Notify();
    Frames(2);
    // Without a delivery current is not overwritten with null, so the host keeps the copy with
    // "k2".
    EXPECT_EQ(delivered.size(), 2u);
}

}  // namespace

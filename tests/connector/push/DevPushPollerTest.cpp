// The push poller against a scripted transport shared with the queue.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/crypto/Encryption.h"
#include "connector/push/DevPushPoller.h"
#include "connector/push/ObservableHandler.h"
#include "connector/queue/ManualClock.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/request/catalogue/RequestUpdateOnlinePresence.h"
#include "connector/store/MemoryPersistence.h"
#include "tests/connector/support/CapturedLog.h"
#include "tests/connector/support/FakeHttpExecutor.h"
#include "tests/connector/support/TestSecrets.h"

namespace {
using namespace VelmoraConnector;
using ConnectorTests::FakeHttpExecutor;

constexpr const char* Api = "https://api.test/";

// The payload is itself JSON, written into a string, so it has to be parsed a second time to reach
// observablePath.
JsonValue Message(const std::string& path) {
    return {{"velmora.type", "velmora.client.push"},
            {"velmora.client.push.type", "NOTIFY_OBSERVABLE"},
            {"velmora.client.push.payload", JsonValue{{"observablePath", path}}.dump()}};
}

class Poller : public testing::Test {
protected:
    void SetUp() override {
        ConnectorTests::ApplyTestSecrets();
        // The queue and the poller share one clock, so a single Advance moves time for both.
        queue->SetClock(clock);
        queue->SetReachability([] { return true; });
        poller.SetClock(clock);
        // Records the paths that reach the chat handler, so a test can tell a message that was
        // received from one that was passed on.
        chats.NotfiyListeners.Add([this](const ObservablePath& path) { notified.push_back(path.ToString()); });
    }
    // Polling needs both the user id and the session; a test that skips this call sees no request.
    void LogIn() {
        queue->SetUserId(11);
        queue->SetSession("sess-1");
    }
    // The poll requests sent so far.
    std::vector<ConnectorTests::SentRequest*> Polls() {
        std::vector<ConnectorTests::SentRequest*> polls;
        for (auto& sent : fake->sent) {
            if (sent.Uri(Api) == "dev/push/poll") polls.push_back(&sent);
        }
        return polls;
    }

    // The order of these members matters: each is built from ones declared above it, so the
    // transport and clock come before the queue, and the queue and receiver before the poller.
    std::shared_ptr<FakeHttpExecutor> fake = std::make_shared<FakeHttpExecutor>(ConnectorTests::SharedKey());
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<QueueExecutor> queue = std::make_shared<QueueExecutor>(
        Api, 7, std::make_shared<MemoryPersistence>(), fake, ConnectorTests::SharedKey());
    std::shared_ptr<ClientPushHandler> pushes = std::make_shared<ClientPushHandler>();
    std::shared_ptr<FirebaseClientPushReceiver> receiver = std::make_shared<FirebaseClientPushReceiver>(pushes);
    DevPushPoller poller{queue, receiver, 15000};
    ObservableHandler chats{pushes, ChatThreadObservablePath()};
    std::vector<std::string> notified;
    ConnectorTests::CapturedLog log;
};

TEST_F(Poller, PollsOnlyWhileLoggedInSignedLikeAnyRequestAndBesideTheQueue) {
    poller.Update();
    EXPECT_TRUE(fake->sent.empty());
    LogIn();
    queue->SetStop(true);  // as after a forced upgrade
    poller.Update();
    EXPECT_TRUE(fake->sent.empty());
    queue->SetStop(false);

    // Replies are scripted before the Update that sends the request. This one leaves the poll
    // unanswered, as when the server holds it open.
    fake->Pending();
    poller.Update();
    ASSERT_EQ(Polls().size(), 1u);
    const JsonValue& poll = Polls()[0]->json;
    // The wait is the one given to the poller's constructor; the user, session and application id
    // come from the queue.
    EXPECT_EQ(poll["waitMillis"], 15000);
    EXPECT_EQ(poll["userId"], 11);
    EXPECT_EQ(poll["session"], "sess-1");
    EXPECT_EQ(poll["applicationId"], 7);
    EXPECT_TRUE(poll["ticket"].is_string());
    EXPECT_FALSE(Polls()[0]->Header("payload-session").empty());

    // The queue goes on sending while the poll is held by the server.
    RequestUpdateOnlinePresence presence;
    queue->QueueRequest(presence);
    fake->Ok({{"status", "OK"}});
    queue->Update();
    // One held poll and one queued request: the open poll takes up the transport but does not
    // block the queue.
    EXPECT_EQ(fake->sent.size(), 2u);
    EXPECT_EQ(fake->sent[1].Uri(Api), "user/updateOnlinePresence");
    poller.Update();
    EXPECT_EQ(Polls().size(), 1u);  // one poll at a time
}

TEST_F(Poller, HandsEachMessageToTheReceiverAndPollsAgainAtOnce) {
    LogIn();
    fake->Ok({{"messages", {Message("chats/chatThread/1"), Message("chats/chatThread/2"), Message("friends/x")}}});
    poller.Update();  // sent (and answered at once by the script)
    poller.Update();  // read
    // The message for friends/x is missing here because the handler follows chat paths, yet it is
    // among the 3 counted below.
    EXPECT_EQ(notified, (std::vector<std::string>{"chats/chatThread/1", "chats/chatThread/2"}));
    EXPECT_EQ(poller.MessagesReceived(), 3);
    fake->Pending();
    // The clock has not moved: after an answer with messages the next poll goes out without a
    // pause.
    poller.Update();
    EXPECT_EQ(Polls().size(), 2u);
}

TEST_F(Poller, AnEmptyAnswerWaitsABeatAndFailuresBackOffUpTo30Seconds) {
    LogIn();
    fake->Ok({{"messages", JsonValue::array()}});
    poller.Update();
    poller.Update();
    poller.Update();
    // The second Update read the empty answer, and the third came too early for a new poll because
    // the clock stood still.
    EXPECT_EQ(Polls().size(), 1u);
    clock->Advance(DevPushPoller::kIdleSpacingSeconds);
    fake->TransportFailure();
    poller.Update();
    EXPECT_EQ(Polls().size(), 2u);

    // Failures of every kind: 1, 2, 4 ... seconds, capped at 30; none reaches the host.
    std::vector<double> pauses;
    // Each pass reads the failure scripted by the pass before it; the first reads the transport
    // failure above. It then checks that no poll goes out 0.01 seconds early, and that one does
    // when the pause is over.
    for (int i = 0; i < 7; ++i) {
        poller.Update();  // reads the failure
        pauses.push_back(poller.CurrentRetryPause());
        clock->Advance(pauses.back() - 0.01);
        poller.Update();
        EXPECT_FALSE(poller.Polling()) << i;  // not before its time
        clock->Advance(0.01);
        // The three kinds take turns: a refusal by the server, a body of three stray bytes, and an
        // answer whose messages is a number instead of a list.
        if (i % 3 == 0) fake->ServerError("SESSION_EXPIRED");
        if (i % 3 == 1) fake->Raw(200, Bytes{1, 2, 3});
        if (i % 3 == 2) fake->Status(200, "{\"messages\":7}");
        EXPECT_NO_THROW(poller.Update());
        EXPECT_TRUE(poller.Polling()) << i;
    }
    // The pause doubles with each failure in a row; after 16 it would be 32, which the cap turns
    // into 30.
    EXPECT_EQ(pauses, (std::vector<double>{1, 2, 4, 8, 16, 30, 30}));
    EXPECT_TRUE(log.Contains("push poll refused: SESSION_EXPIRED"));
    EXPECT_TRUE(notified.empty());

    // A good answer resets the pause.
    poller.Update();
    // The Update above read the failure scripted by the last pass, so another full pause of 30
    // seconds has to go by before the good answer can be fetched.
    clock->Advance(30);
    fake->Ok({{"messages", {Message("chats")}}});
    poller.Update();
    poller.Update();
    EXPECT_EQ(poller.CurrentRetryPause(), 0);
    // The bare path chats reaches the handler too, not just paths below it.
    EXPECT_EQ(notified, std::vector<std::string>{"chats"});
}

TEST(DevPushPollerParse, KeepsTheStringEntriesOfEachMessage) {
    auto messages = DevPushPoller::ParseMessages(
        R"({"messages":[{"velmora.type":"velmora.client.push","n":5},"junk",{}],"other":1})");
    // Two of the three entries remain: "junk" is no object and is dropped, while {} stays as an
    // empty message. In the first one n is left out because 5 is not a string.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], (std::map<std::string, std::string>{{"velmora.type", "velmora.client.push"}}));
    EXPECT_TRUE(messages[1].empty());
    // A missing messages key means no messages, but a top level or a messages value of the wrong
    // kind throws.
    EXPECT_TRUE(DevPushPoller::ParseMessages("{}").empty());
    EXPECT_THROW(DevPushPoller::ParseMessages("[]"), std::exception);
    EXPECT_THROW(DevPushPoller::ParseMessages(R"({"messages":{}})"), std::exception);
}

TEST(DevPushPollerWait, IsClampedToWhatTheServerAccepts) {
    ConnectorTests::ApplyTestSecrets();
    auto fake = std::make_shared<FakeHttpExecutor>(ConnectorTests::SharedKey());
    auto queue = std::make_shared<QueueExecutor>(Api, 7, nullptr, fake, ConnectorTests::SharedKey());
    queue->SetUserId(3);
    queue->SetSession("s");
    auto receiver = std::make_shared<FirebaseClientPushReceiver>(std::make_shared<ClientPushHandler>());
    // 90000 is brought down to 25000, and the -5 below is raised to 0. Both pollers use the same
    // queue, so their requests land in fake->sent in the order of the Update calls.
    DevPushPoller high(queue, receiver, 90000);
    fake->Pending();
    high.Update();
    DevPushPoller low(queue, receiver, -5);
    fake->Pending();
    low.Update();
    ASSERT_EQ(fake->sent.size(), 2u);
    EXPECT_EQ(fake->sent[0].json["waitMillis"], 25000);
    EXPECT_EQ(fake->sent[1].json["waitMillis"], 0);
}

}  // namespace

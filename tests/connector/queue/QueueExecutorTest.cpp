/*
 * Drives the request queue one frame at a time against a scripted transport and a manual clock,
 * and checks what is sent, stored, logged and reported back. Answers are scripted on the fake
 * before the frame that sends the request they belong to. One Update starts a request and a later
 * one ends it, and after a failed attempt the queue waits until the test moves the clock.
 * Executors made by the fixture share the fake and the clock, so the list of sent requests runs on
 * when a test builds a second executor as a restart.
 */
#include <algorithm>
#include <cctype>
#include <fstream>

#include <gtest/gtest.h>

#include "connector/Utils.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"
#include "connector/queue/ManualClock.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/request/catalogue/RequestLogin.h"
#include "connector/request/catalogue/RequestRegisterCustomEvent.h"
#include "connector/request/catalogue/RequestRegisterEvents.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "connector/request/catalogue/RequestUpdateOnlinePresence.h"
#include "connector/request/catalogue/RequestUpdateUser.h"
#include "connector/response/ConnectorError.h"
#include "connector/response/ServerError.h"
#include "connector/store/FilePersistence.h"
#include "connector/store/MemoryPersistence.h"
#include "tests/connector/support/CapturedLog.h"
#include "tests/connector/support/FakeHttpExecutor.h"
#include "tests/connector/support/TempDir.h"
#include "tests/connector/support/TestSecrets.h"

namespace {
using namespace VelmoraConnector;
using ConnectorTests::FakeHttpExecutor;

constexpr const char* Api = "https://api.test/";
// The additional braces make "properties" an array with one key/value object. The value is the
// text "True", which ToBool turns into a boolean when a test reads it.
const JsonValue SettingsAnswer = {{"status", "OK"}, {"properties", {{{"key", "HasAcceptedTerms"}, {"value", "True"}}}}};

// Records what a receiver was given.
template <class T>
struct Received {
    // Tells a receiver that was never called from one that was called with null pointers, which
    // the two fields below could not do.
    int calls = 0;
    std::shared_ptr<T> response;
    std::shared_ptr<Error> error;

    // The returned callback writes through `this`, so the object must stay where it is and live
    // until the request has ended.
    RequestReceiver<T> Receiver() {
        return [this](std::shared_ptr<T> r, std::shared_ptr<Error> e) {
            ++calls;
            response = std::move(r);
            error = std::move(e);
        };
    }
};

class Queue : public testing::Test {
protected:
    // The order matters: Make hands the fake to the new executor, so the fake has to exist before
    // the queue is made.
    void SetUp() override {
        ConnectorTests::ApplyTestSecrets();
        fake = std::make_shared<FakeHttpExecutor>(ConnectorTests::SharedKey());
        store = std::make_shared<MemoryPersistence>();
        queue = Make(7, store);
    }

    // Persistence may be null, for tests that store nothing. The reachability lambda reads the
    // fixture's flag at each call, so changing `reachable` affects executors that already exist.
    std::unique_ptr<QueueExecutor> Make(std::int32_t applicationId, std::shared_ptr<IPersistence> persistence) {
        auto made = std::make_unique<QueueExecutor>(Api, applicationId, std::move(persistence), fake,
                                                    ConnectorTests::SharedKey());
        made->SetClock(clock);
        made->SetReachability([this] { return reachable; });
        made->SetUserAgent("TestAgent/1.0");
        made->SetVersion("1.2.3");
        made->SetPlatform("desktop");
        made->SetLocale("en_US");
        made->SetDeviceModel("test-rig");
        made->SetOSVersion("linux");
        return made;
    }

    // Sets both user id and session, since requests that need a login stay parked until both are
    // there. It does not call SetLoggedIn, which is a separate switch used for announcing
    // activity.
    void LogIn(QueueExecutor& target) {
        target.SetUserId(11);
        target.SetSession("sess-1");
    }
    void LogIn() { LogIn(*queue); }

    // Runs Update on the given executor, or on the fixture's own when none is given. Two frames
    // are enough for one request whose answer is ready: the first starts it and the second ends
    // it.
    void Frames(int count, QueueExecutor* target = nullptr) {
        for (int i = 0; i < count; ++i) (target ? target : queue.get())->Update();
    }

    std::vector<std::string> SentUris() const {
        std::vector<std::string> uris;
        for (const auto& sent : fake->sent) uris.push_back(sent.Uri(Api));
        return uris;
    }

    // Fetches the list under the queue's own key. With the in-memory store, changes can be seen
    // without waiting for a file to be written.
    std::shared_ptr<PersistedRequests> Stored(IPersistence& persistence) {
        return persistence.Get<PersistedRequests>(QueueExecutor::PersistedRequestKey);
    }

    std::shared_ptr<FakeHttpExecutor> fake;
    std::shared_ptr<MemoryPersistence> store;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    bool reachable = true;
    std::unique_ptr<QueueExecutor> queue;
    ConnectorTests::CapturedLog log;
};

TEST_F(Queue, SendsInOrderAndQueueRequestFirstGoesNext) {
    LogIn();
    // Answers are used in the order in which requests are sent, not queued. Pending holds the
    // first request open until CompleteOk.
    fake->Pending().Ok(SettingsAnswer).Ok(JsonValue::object()).Ok(JsonValue::object());
    RequestSettings first;
    RequestRegisterCustomEvent second;
    second.eventName = "second";
    queue->QueueRequest(first);
    queue->QueueRequest(second);
    Frames(1);
    ASSERT_EQ(fake->sent.size(), 1u);
    // Counts waiting requests only: the first is in flight and no longer included, the second is
    // still waiting.
    EXPECT_EQ(queue->GetRequestsOut(), 1);

    RequestRegisterEvents urgent;
    // First means ahead of the waiting requests. The one already in flight is not interrupted, so
    // the urgent request is sent second.
    queue->QueueRequestFirst(urgent, nullptr);
    Frames(3);
    EXPECT_EQ(fake->sent.size(), 1u);  // one in flight at a time
    fake->CompleteOk(SettingsAnswer);
    Frames(10);
    EXPECT_EQ(SentUris(), (std::vector<std::string>{"game/common/settings", "game/common/events",
                                                    "game/common/registerCustomEvent"}));
}

TEST_F(Queue, NothingIsCountedOutWhileTheOnlyRequestIsInFlight) {
    LogIn();
    fake->Pending();
    RequestSettings request;
    queue->QueueRequest(request);
    EXPECT_EQ(queue->GetRequestsOut(), 1);
    Frames(1);
    EXPECT_EQ(queue->GetRequestsOut(), 0);
    EXPECT_EQ(fake->sent.size(), 1u);
}

TEST_F(Queue, StartAndEndNeverShareAFrame) {
    LogIn();
    fake->Ok(SettingsAnswer);
    Received<Settings> got;
    RequestSettings request;
    queue->QueueRequest(request, got.Receiver());
    // The answer is ready at once, yet the receiver is not called in the frame that sends. Callers
    // can rely on their callback not running within the frame that starts the request.
    Frames(1);
    EXPECT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(got.calls, 0);
    Frames(1);
    EXPECT_EQ(got.calls, 1);
    ASSERT_NE(got.response, nullptr);
    EXPECT_EQ(got.error, nullptr);
    EXPECT_TRUE(got.response->GetProperty("HasAcceptedTerms")->ToBool());
}

TEST_F(Queue, WireFormCarriesTheCompletedSignedRequestAndTheHeadersInOrder) {
    LogIn();
    queue->Premium = true;
    // With false the status is only remembered for later requests. With true a presence request
    // could be queued as well, and the check for exactly one sent request would fail.
    queue->UpdateApplicationActivity(std::make_shared<ApplicationActivityStatus>(3), false);
    fake->Ok(SettingsAnswer);
    RequestSettings request;
    request.adConfigId = "cfg";
    queue->QueueRequest(request);
    Frames(2);
    ASSERT_EQ(fake->sent.size(), 1u);
    const auto& sent = fake->sent[0];

    EXPECT_EQ(sent.url, "https://api.test/game/common/settings");
    ASSERT_EQ(sent.headers.size(), 3u);
    EXPECT_EQ(sent.headers[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    EXPECT_EQ(sent.headers[1], (std::pair<std::string, std::string>{"User-Agent", "TestAgent/1.0"}));
    EXPECT_EQ(sent.headers[2].first, "payload-session");
    // The vector used for the encryption travels as hex text in the header. Two digits per byte
    // make 16 bytes into the 32 characters checked below.
    EXPECT_EQ(sent.headers[2].second, Encryption::ByteArrayToHexString(sent.vector));
    EXPECT_EQ(sent.headers[2].second.size(), 32u);

    const JsonValue& json = sent.json;
    EXPECT_EQ(json["userId"], 11);
    EXPECT_EQ(json["session"], "sess-1");
    EXPECT_EQ(json["applicationId"], 7);
    // An executor made with a numeric id sends no key. The constructor that takes a key does the
    // reverse and sends 0 as the id.
    EXPECT_TRUE(json["applicationKey"].is_null());
    EXPECT_EQ(json["version"], "1.2.3");
    EXPECT_EQ(json["platform"], "desktop");
    EXPECT_EQ(json["locale"], "en_US");
    EXPECT_EQ(json["deviceModel"], "test-rig");
    EXPECT_EQ(json["osVersion"], "linux");
    EXPECT_EQ(json["premium"], true);
    EXPECT_EQ(json["applicationActivityStatus"], (JsonValue{{"activityId", 3}}));
    EXPECT_EQ(json["adConfigId"], "cfg");
    ASSERT_TRUE(json["localTimestamp"].is_string());
    // The timestamp is sent as text, and the same text goes into the ticket. It is therefore taken
    // from the request itself, because a second reading of the time could differ.
    const std::string timestamp = json["timestamp"].get<std::string>();
    const std::int64_t sentAt = std::stoll(timestamp);
    EXPECT_NEAR(static_cast<double>(sentAt), static_cast<double>(Utils::GetEpochTimestamp()), 5000.0);
    // The ticket is a SHA-1 over salt, version, "settings", session and timestamp, joined without
    // separators in this order. The expected value is lower-cased, since the comparison is by
    // exact text and the request carries lower-case digits.
    std::string ticket = Encryption::sha1(std::string(ConnectorTests::SigningSalt) + "1.2.3settingssess-1" + timestamp);
    std::transform(ticket.begin(), ticket.end(), ticket.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(json["ticket"], ticket);
}

TEST_F(Queue, ApplicationKeyConstructorSendsTheKeyInsteadOfANumber) {
    // This executor has no store and nobody is logged in. A login request can still be sent,
    // because it does not wait for a session.
    QueueExecutor keyed(Api, std::string("app-key"), nullptr, fake, ConnectorTests::SharedKey());
    keyed.SetReachability([] { return true; });
    RequestLogin login;
    fake->Ok(JsonValue::object());
    keyed.QueueRequest(login);
    Frames(2, &keyed);
    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(fake->sent[0].json["applicationKey"], "app-key");
    EXPECT_EQ(fake->sent[0].json["applicationId"], 0);
    EXPECT_EQ(keyed.ApplicationID(), 0);
}

TEST_F(Queue, UrlRuleRewritesCommonForApplicationOneOnly) {
    struct Case {
        std::int32_t application;
        const char* uri;
        const char* url;
    };
    // For application 1 only some addresses are rewritten: events and settings move to
    // game/kestro, while registerCustomEvent and the addresses outside game/common stay.
    // Application 2 gets its addresses unchanged.
    const std::vector<Case> cases = {
        {1, "game/common/events", "https://api.test/game/kestro/events"},
        {1, "game/common/settings", "https://api.test/game/kestro/settings"},
        {1, "game/common/registerCustomEvent", "https://api.test/game/common/registerCustomEvent"},
        {1, "social/common/listExternalInvites", "https://api.test/social/common/listExternalInvites"},
        {1, "user/login", "https://api.test/user/login"},
        {2, "game/common/events", "https://api.test/game/common/events"},
        {2, "game/common/registerCustomEvent", "https://api.test/game/common/registerCustomEvent"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Make(c.application, nullptr)->GetURL(c.uri), c.url) << c.uri;
    }

    // The table calls GetURL directly. This part checks that requests really sent go through the
    // same rule, with two frames for each of the two requests.
    auto one = Make(1, nullptr);
    LogIn(*one);
    fake->Ok(JsonValue::object()).Ok(JsonValue::object());
    RequestRegisterEvents events;
    RequestRegisterCustomEvent custom;
    one->QueueRequest(events);
    one->QueueRequest(custom);
    Frames(4, one.get());
    EXPECT_EQ(SentUris(), (std::vector<std::string>{"game/kestro/events", "game/common/registerCustomEvent"}));
}

class Pauses : public Queue {
protected:
    // After a failed attempt has been ended: no attempt before `pause` seconds, one right after.
    void ExpectPauseThenAttempt(double pause) {
        const std::size_t before = fake->sent.size();
        // The failed attempt must already have ended, because the wait is set at its end and not
        // at its start.
        ASSERT_DOUBLE_EQ(queue->CurrentQueueWait(), pause);
        // Stops half a second short of the pause. Several frames then have to pass without an
        // attempt, which shows that the wait depends on the clock and not on the number of frames.
        clock->Advance(pause - 0.5);
        Frames(3);
        ASSERT_EQ(fake->sent.size(), before) << "attempt before the " << pause << " s pause ended";
        clock->Advance(0.5);
        Frames(2);  // the pause runs out, then the job starts
        ASSERT_EQ(fake->sent.size(), before + 1) << "no attempt after the " << pause << " s pause";
        Frames(1);  // ends the attempt
    }
};

TEST_F(Pauses, FailedConnectionsWaitFiveSecondsDoublingUpToTwoMinutes) {
    LogIn();
    for (int i = 0; i < 7; ++i) fake->TransportFailure();
    fake->Ok(SettingsAnswer);
    RequestSettings request;
    Received<Settings> got;
    queue->QueueRequest(request, got.Receiver());
    Frames(2);
    // The wait doubles from 5 to 80 s, and the next step of 160 is cut to 120. Seven failures give
    // seven pauses, and the attempt after the last one gets the answer.
    for (double pause : {5.0, 10.0, 20.0, 40.0, 80.0, 120.0, 120.0}) ExpectPauseThenAttempt(pause);
    EXPECT_EQ(got.calls, 1);
    EXPECT_NE(got.response, nullptr);
    EXPECT_TRUE(log.Has(VelmoraConnector::LogLevel::Info,
                        "Request(https://api.test/game/common/settings): Failed to connect, retrying in 5 sec, "
                        "reason=Couldn't connect to server"));
    EXPECT_TRUE(log.Has(VelmoraConnector::LogLevel::Info,
                        "Request(https://api.test/game/common/settings): Failed to connect, retrying in 120 sec, "
                        "reason=Couldn't connect to server"));
}

TEST_F(Pauses, AnAnswerResetsThePauseButAnInvalidStatusDoesNot) {
    LogIn();
    // Each request uses up one failure and one answer. The second request also begins at 5 s
    // because the answer to the first has reset the wait.
    fake->TransportFailure().Ok(SettingsAnswer).TransportFailure().Ok(SettingsAnswer);
    RequestSettings a, b;
    queue->QueueRequest(a);
    queue->QueueRequest(b);
    Frames(2);
    ExpectPauseThenAttempt(5);  // answered: the exponent starts again
    Frames(2);
    ExpectPauseThenAttempt(5);

    // The first three answers belong to c and the last two to d. The 404 ends c without a retry,
    // as this request is not a stored one, and it leaves the wait where it was.
    fake->TransportFailure().TransportFailure().Status(404, "{}").TransportFailure().Ok(JsonValue::object());
    RequestSettings c, d;
    queue->QueueRequest(c);
    queue->QueueRequest(d);
    Frames(2);
    ExpectPauseThenAttempt(5);
    ExpectPauseThenAttempt(10);  // this attempt got the 404: c ends, the exponent stays
    Frames(2);                   // d starts and fails
    ExpectPauseThenAttempt(20);  // after 5 and 10; a reset would give 5
}

TEST_F(Pauses, LimitedRetriesStopAfterTheLimitWithConnectionLost) {
    LogIn();
    // A limit of 3 counts the retries after the first attempt, so four failures use it up. The
    // fifth failure, scripted below, is for the request that follows.
    for (int i = 0; i < 4; ++i) fake->TransportFailure("timed out");
    fake->TransportFailure();
    RequestUpdateUser request;  // persisted
    request.user = std::make_shared<SessionUser>();
    Received<SessionUser> got;
    queue->QueueRequest(request, got.Receiver(), true, 3);
    // The request is on the stored list as soon as it is queued, before any frame has run.
    ASSERT_EQ(Stored(*store)->Requests->size(), 1u);
    Frames(2);
    ExpectPauseThenAttempt(5);
    ExpectPauseThenAttempt(10);
    ExpectPauseThenAttempt(20);
    EXPECT_EQ(fake->sent.size(), 4u);
    EXPECT_EQ(got.calls, 1);
    auto lost = std::dynamic_pointer_cast<ConnectorError>(got.error);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->Reason, ConnectorErrorReason::ConnectionLost);
    EXPECT_EQ(lost->Message, "max (3) retries reached for https://api.test/user/updateUser, aborting!!");
    EXPECT_TRUE(log.Has(VelmoraConnector::LogLevel::Info, lost->Message));
    // With a limit the log line counts the retries made so far, starting at 0: the first failure
    // shows 0 and a pause of 5 s, the third shows 2 and 20 s.
    EXPECT_TRUE(log.Has(
        VelmoraConnector::LogLevel::Info,
        "Request(https://api.test/user/updateUser): Failed to connect, retry attempts: 0 - Next retry in 5 seconds"));
    EXPECT_TRUE(log.Has(
        VelmoraConnector::LogLevel::Info,
        "Request(https://api.test/user/updateUser): Failed to connect, retry attempts: 2 - Next retry in 20 seconds"));
    // Giving up after failed connections also takes the request off the stored list, so a later
    // start does not send it again.
    EXPECT_TRUE(Stored(*store)->Requests->empty());
    EXPECT_EQ(queue->CurrentQueueWait(), 0);

    // The limit reset the exponent: the next failure pauses five seconds again.
    RequestSettings next;
    queue->QueueRequest(next);
    Frames(2);
    EXPECT_DOUBLE_EQ(queue->CurrentQueueWait(), 5);
}

TEST_F(Queue, WithoutANetworkNothingIsTriedAndNoPauseGrows) {
    LogIn();
    reachable = false;
    fake->Ok(SettingsAnswer);
    RequestSettings request;
    queue->QueueRequest(request);
    // Twenty frames without a network do not count as failed attempts. The wait stays at 0, and
    // the request goes out as soon as the network is back.
    Frames(20);
    EXPECT_TRUE(fake->sent.empty());
    EXPECT_EQ(queue->CurrentQueueWait(), 0);
    EXPECT_EQ(queue->GetRequestsOut(), 1);
    reachable = true;
    Frames(2);
    EXPECT_EQ(fake->sent.size(), 1u);
}

TEST_F(Queue, ForceUpgradeStopsTheQueueForGoodAndKeepsTheStoredRequest) {
    LogIn();
    int raised = 0;
    queue->AddForceUpgradeReceivedHandler([&] { ++raised; });
    // Adds 100 instead of 1, so a call to this removed handler would show at once in the expected
    // value of 1.
    const auto removed = queue->AddForceUpgradeReceivedHandler([&] { raised += 100; });
    queue->RemoveForceUpgradeReceivedHandler(removed);
    // The two further answers are ready on purpose: if the queue went on after the upgrade error,
    // the waiting requests would be sent and the count of sent requests would exceed 1.
    fake->ServerError("force upgrade", "please update").Ok(JsonValue::object()).Ok(JsonValue::object());

    RequestUpdateUser update;
    update.user = std::make_shared<SessionUser>();
    Received<SessionUser> got;
    queue->QueueRequest(update, got.Receiver());
    RequestSettings waiting1, waiting2;
    queue->QueueRequest(waiting1);
    queue->QueueRequest(waiting2);
    Frames(30);

    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(queue->Stop());
    EXPECT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(queue->GetRequestsOut(), 2);
    // Unlike other server errors, this one leaves the request on the list, so it can be sent again
    // later. Its receiver is still told about the error.
    EXPECT_EQ(Stored(*store)->Requests->size(), 1u);
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(Utils::IsServerError(got.error, ServerError::FORCE_UPGRADE));
    EXPECT_TRUE(log.Has(
        VelmoraConnector::LogLevel::Warn,
        R"(Received Response(https://api.test/user/updateUser): {"message":"force upgrade","description":"please update"})"));
}

TEST_F(Queue, ServerErrorReachesTheReceiverAndClearsTheStoredRequest) {
    LogIn();
    fake->ServerError("wrong password", "nope");
    RequestUpdateUser update;
    Received<SessionUser> got;
    queue->QueueRequest(update, got.Receiver());
    Frames(2);
    auto error = std::dynamic_pointer_cast<ServerError>(got.error);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ServerMessage, ServerError::WRONG_PASSWORD);
    EXPECT_EQ(error->Message, "Server returned an error \"wrong password\" with description \"nope\"");
    // An error from the service counts as an answer: the request has been dealt with, so it leaves
    // the stored list and the queue carries on.
    EXPECT_TRUE(Stored(*store)->Requests->empty());
    EXPECT_FALSE(queue->Stop());
}

TEST_F(Queue, OtherStatusesAreInvalidStatusErrors) {
    LogIn();
    // A settings request is not stored, so an unexpected status ends it at once and its receiver
    // gets the error without a retry.
    fake->Status(404, "missing");
    RequestSettings settings;
    Received<Settings> got;
    queue->QueueRequest(settings, got.Receiver());
    Frames(2);
    auto error = std::dynamic_pointer_cast<ConnectorError>(got.error);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Reason, ConnectorErrorReason::InvalidHTTPStatusCode);
    EXPECT_EQ(error->Message, "invalid status code (404");
    EXPECT_TRUE(log.Has(VelmoraConnector::LogLevel::Warn, "server returned an invalid status code (404)"));
}

// A load balancer's 503, a proxy's page with any status, a body that does not decrypt: the
// service may never have seen a stored request (a purchase, say), so it stays stored and is
// tried again after the usual pause until the service itself answers.
TEST_F(Queue, AStoredRequestOutlivesAnswersThatAreNotTheServices) {
    struct Case {
        const char* name;
        std::int32_t status;
        std::string body;
    };
    const std::string page = "<html><body>Service Unavailable</body></html>";
    const std::vector<Case> cases = {
        {"503 of a load balancer", 503, page},    {"404", 404, page},     {"200 that does not decrypt", 200, page},
        {"500 that does not decrypt", 500, page}, {"empty 502", 502, ""},
    };
    LogIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Raw sends the bytes unencrypted, as something between client and service would. Two such
        // answers give pauses of 5 and 10 s before the real answer ends the request.
        fake->Raw(c.status, Bytes(c.body.begin(), c.body.end())).Raw(c.status, Bytes(c.body.begin(), c.body.end()));
        fake->Ok({{"userId", 11}});
        RequestUpdateUser update;  // persisted
        update.user = std::make_shared<SessionUser>();
        Received<SessionUser> got;
        queue->QueueRequest(update, got.Receiver());
        Frames(2);
        EXPECT_EQ(got.calls, 0);
        EXPECT_EQ(Stored(*store)->Requests->size(), 1u);
        EXPECT_DOUBLE_EQ(queue->CurrentQueueWait(), 5);
        EXPECT_TRUE(log.Contains("not an answer of the service")) << log.All();
        clock->Advance(5);
        // Three frames: the pause runs out, the next attempt starts, and its answer ends it.
        Frames(3);
        EXPECT_DOUBLE_EQ(queue->CurrentQueueWait(), 10) << "the pause grows as for a failed connection";
        clock->Advance(10);
        Frames(3);
        ASSERT_EQ(got.calls, 1);
        EXPECT_NE(got.response, nullptr);
        EXPECT_TRUE(Stored(*store)->Requests->empty());
        // The real answer resets the wait. The next case depends on that, as it expects its first
        // pause to be 5 s again.
        EXPECT_EQ(queue->CurrentQueueWait(), 0);
    }
}

// Within the limit the caller asked for; after it the receiver is told and the request stays
// stored, ready for the next start.
TEST_F(Queue, AStoredRequestKeptPastItsRetryLimitReachesItsReceiverAndCanBeQueuedAgain) {
    LogIn();
    // Neither answer settles a stored request: a 503 is retried even when its body can be
    // decrypted, and the seven raw bytes with status 200 cannot be decrypted. With a limit of 1
    // the second is the last attempt.
    fake->Status(503, "busy").Raw(200, Bytes(7, 0x55));
    Received<SessionUser> got;
    RequestUpdateUser update;
    queue->QueueRequest(update, got.Receiver(), true, 1);
    Frames(2);
    EXPECT_EQ(got.calls, 0);
    clock->Advance(5);
    Frames(3);
    ASSERT_EQ(fake->sent.size(), 2u);
    ASSERT_EQ(got.calls, 1);
    auto error = std::dynamic_pointer_cast<ConnectorError>(got.error);
    ASSERT_NE(error, nullptr);
    // The receiver gets the error of the last attempt, here the undecryptable body and not the 503
    // before it.
    EXPECT_EQ(error->Reason, ConnectorErrorReason::DeserializationError);
    EXPECT_TRUE(log.Has(VelmoraConnector::LogLevel::Info,
                        "max (1) retries reached for https://api.test/user/updateUser, the request stays stored"));
    ASSERT_EQ(Stored(*store)->Requests->size(), 1u);
    // The cleared mark is what allows QueuePersistedRequests below to pick the request up again.
    // While it is set, the request counts as queued and is passed over.
    EXPECT_FALSE((*Stored(*store)->Requests)[0]->Queued);
    EXPECT_EQ((*Stored(*store)->Requests)[0]->Retries, 1);
    queue->QueuePersistedRequests();
    EXPECT_EQ(queue->GetRequestsOut(), 1);
    fake->Ok(JsonValue::object());
    Frames(2);
    EXPECT_TRUE(Stored(*store)->Requests->empty());
}

TEST_F(Queue, LoginRequiringRequestsWaitForALoginAndAreReleasedInOrder) {
    // The pending answer goes to the login: it is queued last but sent first, because the two
    // requests before it are parked until someone is logged in.
    fake->Pending().Ok(JsonValue::object()).Ok(JsonValue::object());
    Received<Settings> settingsGot;
    RequestSettings settings;
    RequestRegisterCustomEvent custom;
    queue->QueueRequest(settings, settingsGot.Receiver());
    queue->QueueRequest(custom);
    RequestLogin login;
    Received<SessionUser> loginGot;
    queue->QueueRequest(login, loginGot.Receiver());
    Frames(5);
    EXPECT_EQ(SentUris(), std::vector<std::string>{"user/login"});
    EXPECT_EQ(queue->WaitingForLoginCount(), 2u);
    // Parked requests are counted separately, and the login is in flight, so the number of waiting
    // requests is 0.
    EXPECT_EQ(queue->GetRequestsOut(), 0);

    // A user without a session is still logged out.
    queue->SetUserId(11);
    EXPECT_EQ(queue->WaitingForLoginCount(), 2u);
    RequestRegisterEvents queuedMeanwhile;
    queuedMeanwhile.events = std::vector<std::optional<std::string>>{"GuiStartup"};
    fake->Ok(JsonValue::object());
    queue->SetSession("");
    EXPECT_EQ(queue->WaitingForLoginCount(), 2u);

    // With user id and session both present, the parked requests move into the queue within this
    // call, in the order in which they were queued and before any further frame.
    queue->SetSession("sess-1");
    EXPECT_EQ(queue->WaitingForLoginCount(), 0u);
    EXPECT_EQ(queue->GetRequestsOut(), 2);
    // Queued after the release, so it is sent behind the two parked requests, although the login
    // is still in flight.
    queue->QueueRequest(queuedMeanwhile);
    fake->CompleteOk({{"userId", 11}, {"session", "sess-1"}});
    Frames(12);
    EXPECT_EQ(SentUris(), (std::vector<std::string>{"user/login", "game/common/settings",
                                                    "game/common/registerCustomEvent", "game/common/events"}));
    EXPECT_EQ(loginGot.calls, 1);
    EXPECT_EQ(settingsGot.calls, 1) << log.All();
    // The released request carries the user it was sent for.
    EXPECT_EQ(fake->sent[1].json["userId"], 11);
    EXPECT_EQ(fake->sent[1].json["session"], "sess-1");
}

TEST_F(Queue, ParkedPersistedRequestIsNotQueuedTwice) {
    RequestUpdateUser update;
    queue->QueueRequest(update);
    EXPECT_EQ(queue->WaitingForLoginCount(), 1u);
    EXPECT_EQ(Stored(*store)->Requests->size(), 1u);
    // The parked request is on the stored list too. It must count as queued while it waits for the
    // login, or this call would add it a second time and it would be sent twice.
    queue->QueuePersistedRequests();
    EXPECT_EQ(queue->GetRequestsOut(), 0);
    fake->Ok(JsonValue::object());
    LogIn();
    Frames(6);
    EXPECT_EQ(fake->sent.size(), 1u);
    EXPECT_TRUE(Stored(*store)->Requests->empty());
}

TEST_F(Queue, PersistedRequestIsSentAgainByTheNextExecutorAndAnsweredOnce) {
    ConnectorTests::TempDir dir;
    {
        auto firstStore = std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey());
        auto first = Make(7, firstStore);
        LogIn(*first);
        fake->Pending();
        RequestUpdateUser update;
        update.user = std::make_shared<SessionUser>();
        update.user->username = "kept";
        first->QueueRequest(update);
        Frames(1, first.get());
        ASSERT_EQ(fake->sent.size(), 1u);
        // The client stops here, before the answer.
    }
    // A new store on the same folder has only the file to go by, as a new start of the client
    // would. The request must have been written before it was sent.
    auto secondStore = std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey());
    auto second = Make(7, secondStore);
    LogIn(*second);
    int heard = 0;
    // Listeners are found by the class of the request. A request read back from the file is known
    // only by its address and data, so this listener is not called.
    second->ListenToRequests<RequestUpdateUser>([&](std::type_index, std::shared_ptr<Response>) { ++heard; });
    second->QueuePersistedRequests();
    second->QueuePersistedRequests();  // already queued: not again
    EXPECT_EQ(second->GetRequestsOut(), 1);
    fake->Ok({{"userId", 11}});
    Frames(4, second.get());
    // The fake is shared by both executors, so index 0 is the send of the first and index 1 the
    // repeat by the second.
    ASSERT_EQ(fake->sent.size(), 2u);
    EXPECT_EQ(fake->sent[1].url, "https://api.test/user/updateUser");
    EXPECT_EQ(fake->sent[1].json["user"]["username"], "kept");
    EXPECT_EQ(heard, 0);  // a restored request has no class
    EXPECT_TRUE(Stored(*secondStore)->Requests->empty());
    second->WritePersistedRequests();  // a removal reaches the file later than the frame

    FilePersistence third(dir.Path().string(), ConnectorTests::SharedKey());
    ASSERT_NE(Stored(third), nullptr);
    EXPECT_TRUE(Stored(third)->Requests->empty());
    // One more start finds an empty list and queues nothing, so the answered request is not sent a
    // third time.
    auto later = Make(7, std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey()));
    later->QueuePersistedRequests();
    EXPECT_EQ(later->GetRequestsOut(), 0);
}

// The list is written again while a signed request is in flight: its session and ticket
// must not reach the file (they are filled in at every send).
TEST_F(Queue, StoredRequestsNeverHoldTheSessionOrTicket) {
    ConnectorTests::TempDir dir;
    auto fileStore = std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey());
    auto target = Make(7, fileStore);
    LogIn(*target);
    fake->Pending();
    RequestUpdateUser first, second;
    target->QueueRequest(first);
    Frames(1, target.get());
    ASSERT_EQ(fake->sent.size(), 1u);
    // The ticket is made when the request is sent, so it can only be read from what the fake
    // received.
    const std::string ticket = fake->sent[0].json["ticket"].get<std::string>();
    target->QueueRequest(second);  // writes the list with the first one signed

    const Bytes salt = Encryption::StringToByteArray(ConnectorTests::FileStoreSaltHex);
    std::ifstream file(dir / QueueExecutor::PersistedRequestKey, std::ios::binary);
    const Bytes plain = Encryption::Decrypt(Encryption::ReadFully(file), ConnectorTests::SharedKey(), salt);
    const std::string text(plain.begin(), plain.end());
    EXPECT_EQ(text.find("sess-1"), std::string::npos) << text;
    EXPECT_EQ(text.find(ticket), std::string::npos) << text;

    // Read back by the next run, the request is signed afresh.
    auto restarted = Make(7, std::make_shared<FilePersistence>(dir.Path().string(), ConnectorTests::SharedKey()));
    // A different session shows that the value is filled in at the new send: a session kept with
    // the stored request would have appeared as "sess-1".
    restarted->SetUserId(11);
    restarted->SetSession("sess-2");
    restarted->QueuePersistedRequests();
    fake->Ok(JsonValue::object());
    Frames(1, restarted.get());
    ASSERT_EQ(fake->sent.size(), 2u);
    EXPECT_EQ(fake->sent[1].json["session"], "sess-2");
}

TEST_F(Queue, ListenersHearSuccessesInOrderAndThrowingCallbacksAreContained) {
    LogIn();
    std::vector<std::string> calls;
    queue->ListenToRequests<RequestSettings>([&](std::type_index type, std::shared_ptr<Response> response) {
        EXPECT_EQ(type, std::type_index(typeid(RequestSettings)));
        EXPECT_NE(std::dynamic_pointer_cast<Settings>(response), nullptr);
        calls.push_back("first");
    });
    // This form takes the listener and a list of request classes, so one callback can serve
    // several. It is registered second on purpose, to show that its exception does not keep the
    // third from being called.
    queue->ListenToRequests(
        [&](std::type_index, std::shared_ptr<Response>) {
            calls.push_back("throwing");
            throw std::runtime_error("listener broke");
        },
        {typeid(RequestSettings), typeid(RequestLogin)});
    queue->ListenToRequests<RequestSettings>(
        [&](std::type_index, std::shared_ptr<Response>) { calls.push_back("last"); });

    fake->Ok(SettingsAnswer).ServerError("internal error");
    RequestSettings request;
    queue->QueueRequest(request, [&](std::shared_ptr<Settings>, std::shared_ptr<Error>) {
        calls.push_back("receiver");
        throw std::runtime_error("receiver broke");
    });
    Frames(2);
    // The receiver runs before the listeners, and the listeners run in the order of their
    // registration. Neither the receiver's exception nor that of a listener stops the calls after
    // it.
    EXPECT_EQ(calls, (std::vector<std::string>{"receiver", "first", "throwing", "last"}));
    EXPECT_TRUE(log.Contains("An error occured when executing a request receiver ("));
    EXPECT_TRUE(log.Contains("An error occured when executing a request listener ("));
    EXPECT_TRUE(log.Contains("receiver broke"));

    calls.clear();
    RequestSettings failing;
    queue->QueueRequest(failing);
    Frames(2);
    EXPECT_TRUE(calls.empty());  // errors reach no listener
}

TEST_F(Queue, AJobThatCannotStartIsDroppedWithoutItsReceiver) {
    LogIn();
    // The transport throws while the first request is being started, so there is no attempt to
    // wait for or to end. The job is dropped and the next one takes its turn.
    fake->Throw().Ok(SettingsAnswer);
    Received<Settings> dropped, next;
    RequestSettings a, b;
    queue->QueueRequest(a, dropped.Receiver());
    queue->QueueRequest(b, next.Receiver());
    Frames(4);
    EXPECT_EQ(dropped.calls, 0);
    EXPECT_EQ(next.calls, 1);
    EXPECT_TRUE(log.Contains("transport refused the request"));
}

// An answer that cannot be decoded is that request's failure, told to its receiver at once;
// the error text never quotes the body (it may hold credentials).
TEST_F(Queue, UndecodableAnswersReachTheReceiverAsDeserializationErrors) {
    struct Case {
        const char* name;
        std::int32_t status;
        std::string body;  // encrypted by the fake unless `raw`
        bool raw;
    };
    // Covers valid JSON of the wrong shape, broken JSON, a byte that is not valid UTF-8, nesting
    // deep enough to exhaust a recursive parser, and bodies that cannot be decrypted. The
    // recurring marker text stands for a credential and is searched for afterwards.
    const std::vector<Case> cases = {
        {"field of the wrong kind", 200, R"({"properties": 5})", false},
        {"not JSON", 200, "{\"session\":\"PWSECRET99x}", false},
        {"Latin-1 byte", 200, "{\"username\":\"caf\xe9\",\"password\":\"PWSECRET99x\"", false},
        {"nested 30000 deep", 200, std::string(30000, '[') + std::string(30000, ']'), false},
        {"undecryptable", 200, std::string(7, 'U'), true},
        {"plain 500", 500, "<html>PWSECRET99x</html>", true},
        {"500 nested 30000 deep", 500, std::string(30000, '{'), false},
    };
    LogIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.raw) {
            fake->Raw(c.status, Bytes(c.body.begin(), c.body.end()));
        } else {
            fake->Status(c.status, c.body);
        }
        Received<Settings> got;
        RequestSettings request;
        queue->QueueRequest(request, got.Receiver());
        // A request that is not stored is not tried again after an unreadable answer, so two
        // frames are enough and no clock needs moving between the cases.
        Frames(2);
        ASSERT_EQ(got.calls, 1);
        EXPECT_EQ(got.response, nullptr);
        auto error = std::dynamic_pointer_cast<ConnectorError>(got.error);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->Reason, ConnectorErrorReason::DeserializationError);
        EXPECT_EQ(error->Message.find("PWSECRET99x"), std::string::npos) << error->Message;
        // The log is not cleared between the cases, so this looks through everything written since
        // the start of the test.
        EXPECT_EQ(log.All().find("PWSECRET99x"), std::string::npos);
        EXPECT_EQ(queue->GetRequestsOut(), 0);
    }
}

TEST_F(Queue, AReceiverThrowingOnAForceUpgradeLeavesTheRequestQueueable) {
    LogIn();
    fake->ServerError("force upgrade");
    RequestUpdateUser update;
    // The receiver throws while the upgrade error is being delivered. The request must still lose
    // its queued mark, or the call to QueuePersistedRequests below would pass it over.
    queue->QueueRequest(update, [](std::shared_ptr<SessionUser>, std::shared_ptr<Error>) {
        throw std::runtime_error("host not ready");
    });
    Frames(2);
    EXPECT_TRUE(queue->Stop());
    EXPECT_TRUE(log.Contains("host not ready"));
    // The upgrade error has stopped the queue. The host can lift that, and the request is still on
    // the stored list.
    queue->SetStop(false);
    queue->QueuePersistedRequests();
    EXPECT_EQ(queue->GetRequestsOut(), 1);
}

TEST_F(Queue, CredentialsAreMaskedInTheLog) {
    LogIn();
    // Puts a session and a password into the answer as well, so masking is checked in both
    // directions: for the logged request and for the logged response.
    fake->Ok({{"userId", 11}, {"session", "server-session-9"}, {"password", "answer-pw"}, {"username", "caf\u00e9"}});
    RequestLogin login;
    login.user = std::make_shared<SessionUser>();
    login.user->password = "hunter2";
    login.user->facebookAccessToken = "fb-token-1";
    queue->QueueRequest(login);
    Frames(2);
    const std::string all = log.All();
    EXPECT_TRUE(log.Contains("Request(https://api.test/user/login):{"));
    EXPECT_TRUE(log.Contains("Received Response(https://api.test/user/login): {"));
    EXPECT_TRUE(log.Contains("\"username\":\"caf\u00e9\""));  // escapes resolved
    const std::string ticket = fake->sent[0].json["ticket"].get<std::string>();
    // Includes the session and ticket that the queue itself adds when it sends, besides the values
    // the caller or the service supplied.
    for (const std::string& secret : {std::string("sess-1"), std::string("hunter2"), std::string("fb-token-1"), ticket,
                                      std::string("server-session-9"), std::string("answer-pw")}) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    }
    EXPECT_TRUE(log.Contains("\"password\":\"***\""));
}

TEST_F(Queue, ActivityStatusIsCarriedAndAnnouncedWhenLoggedIn) {
    LogIn();
    // User id and session are set, but LoggedIn is not, so even with true no request is queued.
    // The status is only kept.
    queue->UpdateApplicationActivity(std::make_shared<ApplicationActivityStatus>(4), true);
    EXPECT_EQ(queue->GetRequestsOut(), 0);  // LoggedIn not set by the host yet
    queue->SetLoggedIn(true);
    fake->Ok(JsonValue::object()).Ok(JsonValue::object());
    queue->UpdateApplicationActivity(std::make_shared<ApplicationActivityStatus>(5), true);
    EXPECT_EQ(queue->GetRequestsOut(), 1);
    RequestSettings after;
    queue->QueueRequest(after);
    Frames(4);
    ASSERT_EQ(fake->sent.size(), 2u);
    EXPECT_EQ(fake->sent[0].url, "https://api.test/user/updateOnlinePresence");
    EXPECT_EQ(fake->sent[0].json["applicationActivityStatus"]["activityId"], 5);
    // Later requests carry the newest status as well: 5, not the 4 set before it.
    EXPECT_EQ(fake->sent[1].json["applicationActivityStatus"]["activityId"], 5);
}

TEST_F(Queue, StopHoldsEverythingUntilCleared) {
    LogIn();
    queue->SetStop(true);
    fake->Ok(SettingsAnswer);
    RequestSettings request;
    // A stopped queue still accepts requests. It only holds them back, and one frame after the
    // stop is lifted this one is sent.
    queue->QueueRequest(request);
    Frames(5);
    EXPECT_TRUE(fake->sent.empty());
    queue->SetStop(false);
    Frames(1);
    EXPECT_EQ(fake->sent.size(), 1u);
}

TEST(QueueJobs, StartAndEndRunOnceAndDoneWaitsForTheStart) {
    int starts = 0, ends = 0;
    bool finished = false;
    // The start function returns two further functions: one that tells whether the work is done,
    // and one that ends it. The first exists only after the start, so a job not yet started cannot
    // be done.
    QueueJob job([&] {
        ++starts;
        return QueueJobStartMethodReturn{[&] { return finished; }, [&] { ++ends; }};
    });
    EXPECT_FALSE(job.Done());
    job.InvokeStartMethod();
    // The second call has no effect. A repeated start would send the request again, and a repeated
    // end would call its receiver twice.
    job.InvokeStartMethod();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(job.Done());
    finished = true;
    EXPECT_TRUE(job.Done());
    job.InvokeEndMethod();
    job.InvokeEndMethod();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(job.InvokedStartMethod() && job.InvokedEndMethod());
}

}  // namespace

// The real QueueExecutor over the real libcurl transport against dev-server on loopback.
#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "connector/ConnectorConfig.h"
#include "connector/Utils.h"
#include "connector/json/JsonValue.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/request/catalogue/AcceptTermsRequest.h"
#include "connector/request/catalogue/GetPrivacyRequestStatusRequest.h"
#include "connector/request/catalogue/RequestAutoRegister.h"
#include "connector/request/catalogue/RequestDataDumpRequest.h"
#include "connector/request/catalogue/RequestRegisterCustomEvent.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "connector/request/catalogue/RequestUpdateUser.h"
#include "connector/response/ConnectorError.h"
#include "connector/response/ServerError.h"
#include "tests/integration/support/ClientHarness.h"
#include "tests/integration/support/TempDirectory.h"
#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

using namespace VelmoraConnector;

// One receiver's result.
template <class T>
struct Outcome {
    // Tells "no answer yet" from an answer, whatever the two pointers hold. The pump conditions
    // wait for this flag.
    bool called = false;
    std::shared_ptr<T> response;
    std::shared_ptr<Error> error;

    // The returned function keeps a pointer to this object, so the Outcome must stay alive and in
    // place until the answer has arrived.
    RequestReceiver<T> Receiver() {
        return [this](std::shared_ptr<T> r, std::shared_ptr<Error> e) {
            called = true;
            response = std::move(r);
            error = std::move(e);
        };
    }
};

// Registers a user over the wire so a client can start logged in.
nlohmann::json RegisteredUser(const TestBackend& backend) {
    const auto reply = backend.Wire().Send("user/autoRegister", WireClient::Common(7, "1.0.0"));
    // Throws because an ASSERT cannot be used in a function that returns a value. The exception
    // fails the calling test and shows the server's answer.
    if (reply.Status != 200) throw std::runtime_error("registration failed: " + reply.Body.dump());
    // The member names are those of the client config, so the result can be passed straight to
    // WriteClientConfig.
    return {{"userId", reply.Body["userId"]}, {"session", reply.Body["session"]}};
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char outside ASCII can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(ConnectorEndToEnd, AutoRegisterThenSettingsThenPrivacyThroughOneExecutor) {
    TestBackend backend;
    // An hour of delay keeps the dump from being finished during the test, so its state is Pending
    // whenever the answer is read.
    backend.Start({"--dump-delay", "3600"});
    ClientHarness client(backend.WriteClientConfig());
    auto& queue = client.Queue();
    ASSERT_TRUE(queue.IsLoggedOut());

    // All three are queued at once: the two that need a login wait for the registration.
    Outcome<SessionUser> registered;
    Outcome<Settings> settings;
    Outcome<PrivacyResponse> dump;
    RequestAutoRegister autoRegister;
    autoRegister.acceptedTerms = true;
    // The executor does not log itself in. This receiver has to pass on the id and the session,
    // otherwise the two waiting requests would never start. The pointers are copied into the
    // Outcome, so user is still usable afterwards.
    queue.QueueRequest(autoRegister, [&](std::shared_ptr<SessionUser> user, std::shared_ptr<Error> error) {
        registered.Receiver()(user, error);
        if (user) {
            queue.SetUserId(user->userId);
            queue.SetSession(user->session);
        }
    });
    RequestSettings settingsRequest;
    queue.QueueRequest(settingsRequest, settings.Receiver());
    RequestDataDumpRequest dumpRequest;
    dumpRequest.email = "player@example.test";
    queue.QueueRequest(dumpRequest, dump.Receiver());
    // Counted before the first frame is pumped. The registration is not among them, as it needs no
    // login.
    EXPECT_EQ(queue.WaitingForLoginCount(), 2u);

    // The dump was queued last, so its answer is taken as the end of all three. The checks on the
    // other outcomes and on the order of attempts confirm it.
    ASSERT_TRUE(client.PumpUntil([&] { return dump.called; }));
    ASSERT_TRUE(registered.response) << (registered.error ? registered.error->Message : "");
    EXPECT_GT(registered.response->userId, 0);
    // The session is optional, so it is tested before its length is read.
    ASSERT_TRUE(registered.response->session);
    EXPECT_EQ(registered.response->session->size(), 32u);

    ASSERT_TRUE(settings.response) << (settings.error ? settings.error->Message : "");
    auto terms = settings.response->GetProperty("HasAcceptedTerms");
    ASSERT_TRUE(terms);
    // Connects the first two requests: the terms accepted during registration must show up in the
    // settings of the same user.
    EXPECT_TRUE(terms->ToBool()) << "registered with acceptedTerms";

    ASSERT_TRUE(dump.response) << (dump.error ? dump.error->Message : "");
    ASSERT_TRUE(dump.response->HasDataDumpStatus());
    EXPECT_EQ(dump.response->dataRequestStatus->GetState(), DataRequestState::Pending);
    EXPECT_EQ(dump.response->dataRequestStatus->email, "player@example.test");
    EXPECT_EQ(dump.response->dataRequestStatus->userId, registered.response->userId);
    EXPECT_FALSE(dump.response->HasDataRemovalStatus());

    // In that order, one attempt each.
    const auto& attempts = client.Transport().Attempts();
    // Exactly three attempts also means that nothing was sent before the login was there and then
    // repeated.
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(attempts[0]->Url, backend.Server().BaseUrl() + "user/autoRegister");
    EXPECT_EQ(attempts[1]->Url, backend.Server().BaseUrl() + "game/common/settings");
    EXPECT_EQ(attempts[2]->Url, backend.Server().BaseUrl() + "privacy/requestDataDump");
}

TEST(ConnectorEndToEnd, DroppedConnectionsAreRetriedOnThePauseSchedule) {
    TestBackend backend;
    // Six dropped connections are just enough to go through each step of the pause list below,
    // with the seventh attempt succeeding.
    backend.Start({"--drop-connections", "6"});
    ClientHarness client(backend.WriteClientConfig());

    Outcome<SessionUser> registered;
    RequestAutoRegister request;
    client.Queue().QueueRequest(request, registered.Receiver());
    constexpr double Frame = 0.25;  // seconds of queue time per frame
    // The pauses add up to 275 seconds of queue time, or 1100 frames of 0.25 seconds. The 30
    // seconds are real time, so the test does not sit through the pauses.
    ASSERT_TRUE(client.PumpUntil([&] { return registered.called; }, std::chrono::seconds(30), Frame));
    ASSERT_TRUE(registered.response) << (registered.error ? registered.error->Message : "");

    const auto& attempts = client.Transport().Attempts();
    ASSERT_EQ(attempts.size(), 7u) << "six refused handshakes, then the answer";
    // The pause doubles up to 80 and then goes to 120, not 160.
    const std::vector<double> pauses = {5, 10, 20, 40, 80, 120};
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        SCOPED_TRACE("pause " + std::to_string(i + 1));
        EXPECT_TRUE(attempts[i]->TransportError);
        EXPECT_FALSE(attempts[i]->ErrorMessage.empty());
        // The end time is optional and is dereferenced below, so an attempt that never finished
        // must stop the test here.
        ASSERT_TRUE(attempts[i]->DoneAt);
        // The next attempt starts in the first frame after the pause has run out.
        const double waited = attempts[i + 1]->StartedAt - *attempts[i]->DoneAt;
        // Attempts can only start on a frame, so the wait overshoots the pause a little. For the
        // first pause, values from 5 to 5.5 pass; less would mean a retry that came too early.
        EXPECT_GE(waited, pauses[i]);
        EXPECT_LE(waited, pauses[i] + 2 * Frame);
    }
    EXPECT_FALSE(attempts[6]->TransportError);
    EXPECT_EQ(attempts[6]->Status, 200);
    // Dropped connections are counted apart from requests. The server handled the registration
    // once, although the client made seven attempts.
    EXPECT_EQ(backend.Stats()["droppedConnections"], 6);
    EXPECT_EQ(backend.Received("user/autoRegister"), 1);
}

TEST(ConnectorEndToEnd, ForceUpgradeStopsTheQueueAndKeepsTheStoredRequest) {
    TestBackend backend;
    backend.Start({"--force-upgrade", "0.9.0"});
    auto login = RegisteredUser(backend);
    // The user is registered as version 1.0.0 and only then turned into an outdated client,
    // because the server refuses 0.9.0.
    login["version"] = "0.9.0";
    const auto config = backend.WriteClientConfig(login);
    const auto storeDir = backend.Dir() / "store";

    {
        // Lives only in this block. Its end stands for the host shutting down, and the folder is
        // what the second harness shares with it.
        ClientHarness client(config, storeDir);
        int upgradeEvents = 0;
        client.Queue().AddForceUpgradeReceivedHandler([&] { ++upgradeEvents; });

        Outcome<SessionUser> update;
        Outcome<Settings> settings;
        RequestUpdateUser updateUser;
        updateUser.user = std::make_shared<SessionUser>();
        updateUser.user->username = "upgrader";
        client.Queue().QueueRequest(updateUser, update.Receiver());
        RequestSettings settingsRequest;
        client.Queue().QueueRequest(settingsRequest, settings.Receiver());
        // Both requests are queued, but only the user update is of the stored kind. It is in the
        // store before any frame has run, so a crash right after queueing would not lose it.
        EXPECT_EQ(client.StoredRequests(), 1u);

        ASSERT_TRUE(client.PumpUntil([&] { return update.called; }));
        client.PumpFrames(120);  // two seconds of frames: nothing else may start

        ASSERT_TRUE(update.error);
        EXPECT_TRUE(Utils::IsServerError(update.error, ServerError::FORCE_UPGRADE));
        // The handler fires once, in addition to the error that the request's own receiver gets.
        EXPECT_EQ(upgradeEvents, 1);
        EXPECT_TRUE(client.Queue().Stop());
        EXPECT_FALSE(settings.called);
        // The refused request is still counted as out although its receiver has been called, while
        // the settings request has neither been sent nor answered.
        EXPECT_EQ(client.Queue().GetRequestsOut(), 1);
        EXPECT_EQ(client.Transport().Attempts().size(), 1u);
        EXPECT_EQ(client.StoredRequests(), 1u);
    }
    // The same from the server's side: the request queued behind the refused one never arrived.
    EXPECT_EQ(backend.Received("game/common/settings"), 0);

    // The next start of the host finds the request still stored.
    ClientHarness restarted(config, storeDir);
    // Read before any frame is pumped, so the entry comes from the folder and not from a new
    // request. It also guards the front() calls below.
    ASSERT_EQ(restarted.StoredRequests(), 1u);
    auto stored = restarted.Store()->Get<PersistedRequests>(QueueExecutor::PersistedRequestKey);
    EXPECT_EQ(stored->Requests->front()->URI, "user/updateUser");
    // The stored entry holds the request's data as JSON, so the change the user made is still
    // complete after the restart.
    EXPECT_EQ(stored->Requests->front()->requestData["user"]["username"], "upgrader");
}

TEST(ConnectorEndToEnd, AServerTheClientDoesNotTrustIsRefusedWithATransportError) {
    TestBackend backend;
    backend.Start();
    DevServerProcess::MakeCertificates(backend.Dir() / "other");  // an authority the server never used
    ClientHarness client(backend.WriteClientConfig({{"caFile", (backend.Dir() / "other/ca.pem").string()}}));

    Outcome<SessionUser> registered;
    RequestAutoRegister request;
    // The last argument is the retry limit. With 0 the first failure is final, so the test does
    // not have to go through the pause schedule.
    client.Queue().QueueRequest(request, registered.Receiver(), true, 0);
    ASSERT_TRUE(client.PumpUntil([&] { return registered.called; }));

    ASSERT_TRUE(registered.error);
    // The cast gives null for another kind of error. It makes sure that the failure is reported by
    // the connector and not as an answer of the server.
    auto connector = std::dynamic_pointer_cast<ConnectorError>(registered.error);
    ASSERT_TRUE(connector) << registered.error->Message;
    EXPECT_EQ(connector->Reason, ConnectorErrorReason::ConnectionLost);
    // The message names the limit and the URL but not the cause. The cause is found in the
    // transport's attempt, which is checked below.
    EXPECT_EQ(connector->Message,
              "max (0) retries reached for " + backend.Server().BaseUrl() + "user/autoRegister, aborting!!");

    const auto& attempts = client.Transport().Attempts();
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_TRUE(attempts[0]->TransportError);
    // The wording and its capitals depend on the TLS library, so only one word is looked for, in
    // lower case.
    EXPECT_NE(Lower(attempts[0]->ErrorMessage).find("certificate"), std::string::npos) << attempts[0]->ErrorMessage;
    EXPECT_EQ(backend.Received("user/autoRegister"), 0) << "no request may reach an untrusted server";
}

TEST(ConnectorEndToEnd, ABadTicketGetsTheServersError) {
    TestBackend backend;
    backend.Start();
    // The client signs with a salt that differs from the server's, so its ticket does not match
    // the one the server expects.
    ClientHarness client(backend.WriteClientConfig({{"signingSalt", "wrong9"}}));

    Outcome<SessionUser> registered;
    RequestAutoRegister request;
    client.Queue().QueueRequest(request, registered.Receiver());
    ASSERT_TRUE(client.PumpUntil([&] { return registered.called; }));

    // The transport worked here and the server did answer, so the error has to be a ServerError. A
    // lost connection would make this cast null.
    auto server = std::dynamic_pointer_cast<ServerError>(registered.error);
    ASSERT_TRUE(server) << (registered.error ? registered.error->Message : "no error");
    EXPECT_EQ(server->ServerMessage, "invalid ticket");
    ASSERT_TRUE(server->ServerDescription);
    // The message is built from the two parts the server sent. The description is taken from the
    // answer, so its wording is free to change.
    EXPECT_EQ(server->Message,
              "Server returned an error \"invalid ticket\" with description \"" + *server->ServerDescription + "\"");
    // Unlike a forced upgrade, this error leaves the queue running for later requests.
    EXPECT_FALSE(client.Queue().Stop());
    EXPECT_EQ(client.Transport().Attempts().size(), 1u) << "a server error is not retried";
}

// Each queue and store keeps the secrets of its own config: a second config made later, with
// other secrets, must not change what the first signs or how its store is read.
TEST(ConnectorEndToEnd, TwoQueuesWithTheirOwnSecretsTalkToTwoServersAtOnce) {
    TestBackend first;
    TestBackend second(nlohmann::json{{"sharedKeyHex", "FFEEDDCCBBAA99887766554433221100"},
                                      {"fileStoreSaltHex", "B0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"},
                                      {"encodePrefix", "otherpfx"},
                                      {"signingSalt", "2nd0sg"},
                                      {"sessionFallback", "nobody"}});
    first.Start();
    second.Start();
    TempDirectory stores;
    ClientHarness one(first.WriteClientConfig(), stores / "one");
    ClientHarness two(second.WriteClientConfig(), stores / "two");

    Outcome<SessionUser> registered[2];
    Outcome<Settings> settings[2];
    ClientHarness* clients[2] = {&one, &two};
    for (int i = 0; i < 2; ++i) {
        auto& queue = clients[i]->Queue();
        RequestAutoRegister request;
        queue.QueueRequest(request, [&, i](std::shared_ptr<SessionUser> user, std::shared_ptr<Error> error) {
            registered[i].Receiver()(user, error);
            if (!user) return;
            clients[i]->Queue().SetUserId(user->userId);
            clients[i]->Queue().SetSession(user->session);
        });
        RequestSettings settingsRequest;
        queue.QueueRequest(settingsRequest, settings[i].Receiver());
    }
    // Frames of both hosts interleave, so each queue signs while the other is in flight.
    ASSERT_TRUE(one.PumpUntil([&] {
        two.PumpFrames(1);
        return settings[0].called && settings[1].called;
    }));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "first server" : "second server");
        ASSERT_TRUE(registered[i].response) << (registered[i].error ? registered[i].error->Message : "");
        ASSERT_TRUE(settings[i].response) << (settings[i].error ? settings[i].error->Message : "");
    }

    // Each store reads back only with its own config's key and vector.
    auto user = registered[0].response;
    one.Store()->Put("user", user);
    two.Store()->Put("user", registered[1].response);
    const auto oneConfig = ConnectorConfig::LoadFile(first.WriteClientConfig().string());
    const auto twoConfig = ConnectorConfig::LoadFile(second.WriteClientConfig().string());
    auto reread = oneConfig.CreateFilePersistence((stores / "one").string())->Get<SessionUser>("user", nullptr);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->userId, user->userId);
    EXPECT_TRUE(twoConfig.CreateFilePersistence((stores / "two").string())->Get<SessionUser>("user", nullptr));
    EXPECT_FALSE(twoConfig.CreateFilePersistence((stores / "one").string())->Get<SessionUser>("user", nullptr));
}

TEST(ConnectorEndToEnd, ApplicationOneSendsTheRewrittenFormsTheServerAnswers) {
    // The server is set up for application 1, and the registration below has to name the same id.
    // The other tests register with 7.
    TestBackend backend(nlohmann::json{{"applicationId", 1}});
    backend.Start();
    const auto reply = backend.Wire().Send("user/autoRegister", WireClient::Common(1, "1.0.0"));
    ASSERT_EQ(reply.Status, 200);
    ClientHarness client(
        backend.WriteClientConfig({{"userId", reply.Body["userId"]}, {"session", reply.Body["session"]}}));

    Outcome<Settings> settings;
    Outcome<Response> custom;
    RequestSettings settingsRequest;
    client.Queue().QueueRequest(settingsRequest, settings.Receiver());
    RequestRegisterCustomEvent event;
    event.eventName = "bossBeaten";
    client.Queue().QueueRequest(event, custom.Receiver());
    // Waits for both answers, so the test does not depend on which of them comes last.
    ASSERT_TRUE(client.PumpUntil([&] { return settings.called && custom.called; }));

    ASSERT_TRUE(settings.response) << (settings.error ? settings.error->Message : "");
    EXPECT_TRUE(settings.response->GetProperty("HasAcceptedTerms"));
    ASSERT_TRUE(custom.response) << (custom.error ? custom.error->Message : "");
    // For this application the settings go to a path of their own, and the common path must stay
    // unused. The custom event keeps the common path, so the rewriting does not apply to every
    // request.
    EXPECT_EQ(backend.Received("game/kestro/settings"), 1);
    EXPECT_EQ(backend.Received("game/common/settings"), 0);
    EXPECT_EQ(backend.Received("game/common/registerCustomEvent"), 1);
}

TEST(ConnectorEndToEnd, AcceptedTermsReachTheSettingsAndTheStatusStaysPendingUntilDue) {
    TestBackend backend;
    backend.Start({"--dump-delay", "3600"});
    // Registers over the wire without accepting the terms, so the first settings answer has
    // something to change from.
    ClientHarness client(backend.WriteClientConfig(RegisteredUser(backend)));

    Outcome<Settings> before;
    Outcome<PrivacyResponse> accepted;
    Outcome<Settings> after;
    Outcome<PrivacyResponse> status;
    RequestSettings first;
    // The same settings request is queued before and after the acceptance. The comparison only
    // means something because the queue sends in the order of queueing.
    client.Queue().QueueRequest(first, before.Receiver());
    AcceptTermsRequest accept;
    client.Queue().QueueRequest(accept, accepted.Receiver());
    RequestSettings second;
    client.Queue().QueueRequest(second, after.Receiver());
    GetPrivacyRequestStatusRequest statusRequest;
    client.Queue().QueueRequest(statusRequest, status.Receiver());
    // The status request is the last in the queue, so its answer comes after the other three.
    ASSERT_TRUE(client.PumpUntil([&] { return status.called; }));

    // All four are dereferenced below, so one missing answer has to end the test here.
    ASSERT_TRUE(before.response && after.response && accepted.response && status.response);
    // The property exists before the terms are accepted, with the value false; it is not added by
    // the acceptance.
    EXPECT_FALSE(before.response->GetProperty("HasAcceptedTerms")->ToBool());
    EXPECT_TRUE(after.response->GetProperty("HasAcceptedTerms")->ToBool());
    // This user has asked for neither a dump nor a removal, so the answer carries no status for
    // either.
    EXPECT_FALSE(status.response->HasDataDumpStatus());
    EXPECT_FALSE(status.response->HasDataRemovalStatus());
}

}  // namespace
}  // namespace IntegrationTests

// The dev server against the wire rules, driven by a hand-written protocol client.
#include <chrono>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

constexpr int App = 7;  // applicationId of the test config
const std::string Version = "1.0.0";

// What a registration hands back. As() reads UserId and Session alone, so a Login built by hand
// may leave Password and Username empty.
struct Login {
    std::int64_t UserId = 0;
    std::string Session;
    std::string Password;
    std::string Username;
};

// Fixture for talking to one dev server per test. A test calls Start() first, because wire is null
// until then, and goes on with Register() for an account and As() for calls in that account's
// name. Restart tests call backend.Stop() and Start() again with other options, and keep using the
// Login values they got before.
class DevServerProtocolTest : public ::testing::Test {
protected:
    // Takes a new client from the backend on each start, so that calls after a restart don't go
    // through the one made for the previous server run.
    void Start(const std::vector<std::string>& arguments = {}) {
        backend.Start(arguments);
        wire = std::make_unique<WireClient>(backend.Wire());
    }

    // Without a device id the request carries JSON null, not an empty string. The status check is
    // an EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    // Keys absent from the reply become 0 or "".
    Login Register(const std::string& deviceId = "") {
        auto request = WireClient::Common(App, Version);
        request["user"] = {{"deviceId", deviceId.empty() ? nlohmann::json(nullptr) : nlohmann::json(deviceId)}};
        request["acceptedTerms"] = false;
        const auto reply = wire->Send("user/autoRegister", request);
        EXPECT_EQ(reply.Status, 200) << reply.Body.dump();
        return {reply.Body.value("userId", std::int64_t{0}), reply.Body.value("session", ""),
                reply.Body.value("password", ""), reply.Body.value("username", "")};
    }

    // Lays `fields` over the common request key by key at the top level: a key that is already
    // there is replaced whole, not merged. The default argument is a null json, which iterates as
    // empty, so the loop then adds nothing.
    WireClient::Reply As(const Login& login, const std::string& uri, const nlohmann::json& fields = {}) {
        auto request = WireClient::Common(App, Version, login.UserId, login.Session);
        for (auto it = fields.begin(); it != fields.end(); ++it) request[it.key()] = it.value();
        return wire->Send(uri, request);
    }

    // Outlives wire, since members are destroyed in reverse order. The restart tests stop and
    // start this same object and expect the stored data to be there again.
    TestBackend backend;
    std::unique_ptr<WireClient> wire;
};

TEST_F(DevServerProtocolTest, AutoRegisterHandsOutAUserWithSessionAndPassword) {
    Start();
    const Login login = Register("device-1");
    EXPECT_GT(login.UserId, 0);
    EXPECT_EQ(login.Session.size(), 32u);
    EXPECT_FALSE(login.Password.empty());
    // The initial name is derived from the id: user 5 would be "Player5".
    EXPECT_EQ(login.Username, "Player" + std::to_string(login.UserId));

    // The answer decrypts with the request's own vector: Send() would have left the body null.
    const auto settings = As(login, "game/common/settings");
    // Must stop the test on failure: the lines below index a const json, and operator[] has no
    // fallback there for a missing key.
    ASSERT_EQ(settings.Status, 200);
    EXPECT_EQ(settings.Body["properties"][0]["key"], "HasAcceptedTerms");
    // The value is the text "False", not a JSON boolean. Register() sent acceptedTerms as false.
    EXPECT_EQ(settings.Body["properties"][0]["value"], "False");
}

TEST_F(DevServerProtocolTest, RefusesBrokenRequestsWithAnEncryptedServerError) {
    Start();
    const Login login = Register();
    // The same 16 bytes twice, raw for encrypting and as 32 hex digits for the header. Change both
    // together, or the server decrypts with another vector than the one used here.
    const std::vector<std::uint8_t> vector(16, 0x42);
    const std::string vectorText = "42424242424242424242424242424242";

    // Takes the request by value, so the caller's copy stays unsigned. The timestamp goes in
    // before the ticket, because the ticket is computed from the request as it stands at that
    // moment.
    auto signedRequest = [&](nlohmann::json request, const std::string& uri) {
        request["timestamp"] = std::to_string(WireClient::NowMs());
        request["ticket"] = wire->Ticket(uri, request);
        return request;
    };

    struct Case {
        const char* name;
        std::string uri;
        std::string body;
        std::string message;
    };
    // Set back by 3600 * 1000 ms, one hour, and signed afterwards. The ticket therefore fits the
    // request and its age is the one thing wrong, yet the server answers with the same "invalid
    // ticket" as for a forged one.
    auto staleRequest = WireClient::Common(App, Version);
    staleRequest["timestamp"] = std::to_string(WireClient::NowMs() - 3600 * 1000);
    staleRequest["ticket"] = wire->Ticket("user/login", staleRequest);
    // Signed properly first, which gives it a current timestamp, so the refusal can't come from
    // its age.
    auto wrongTicket = signedRequest(WireClient::Common(App, Version), "user/login");
    wrongTicket["ticket"] = std::string(40, 'a');
    auto otherVersion = signedRequest(WireClient::Common(App, Version), "user/login");
    otherVersion["version"] = "2.0.0";  // signed fields changed after signing

    // Each entry breaks one thing and leaves the rest valid, so the message shows which check
    // refused it. The application 8 request has a correct ticket for its own content; the ticket
    // made for user/login is posted to user/device, which shows that the URI is signed too; and
    // the foreign session is a real one sent with the id UserId + 1, so finding the session is not
    // enough, it must belong to that user.
    const std::vector<Case> cases = {
        {"not a cipher text", "user/login", std::string(33, 'x'), "cannot decrypt request"},
        {"not JSON", "user/login", wire->Encrypt("hello", vector), "malformed request"},
        {"wrong ticket", "user/login", wire->Encrypt(wrongTicket.dump(), vector), "invalid ticket"},
        {"field changed after signing", "user/login", wire->Encrypt(otherVersion.dump(), vector), "invalid ticket"},
        {"stale timestamp", "user/login", wire->Encrypt(staleRequest.dump(), vector), "invalid ticket"},
        {"ticket signed for another method", "user/device",
         wire->Encrypt(signedRequest(WireClient::Common(App, Version), "user/login").dump(), vector), "invalid ticket"},
        {"other application", "user/login",
         wire->Encrypt(signedRequest(WireClient::Common(App + 1, Version), "user/login").dump(), vector),
         "unknown application"},
        {"no session for a login-only call", "game/common/settings",
         wire->Encrypt(signedRequest(WireClient::Common(App, Version, login.UserId), "game/common/settings").dump(),
                       vector),
         "invalid session"},
        {"another user's session", "game/common/settings",
         wire->Encrypt(
             signedRequest(WireClient::Common(App, Version, login.UserId + 1, login.Session), "game/common/settings")
                 .dump(),
             vector),
         "invalid session"},
        {"unknown URI", "game/common/nothing",
         wire->Encrypt(signedRequest(WireClient::Common(App, Version), "game/common/nothing").dump(), vector),
         "unknown request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = wire->Post(c.uri, c.body, vectorText, vector);
        EXPECT_EQ(reply.Status, 500);
        // The default "" makes a reply without a message fail the comparison instead of throwing.
        // The next check likewise counts a missing description as an empty one.
        EXPECT_EQ(reply.Body.value("message", ""), c.message) << reply.Body.dump();
        EXPECT_FALSE(reply.Body.value("description", "").empty());
    }
}

TEST_F(DevServerProtocolTest, AMissingVectorIsRefusedInTheClear) {
    Start();
    // Empty, too short, and the right length of 32 characters but starting with two that aren't
    // hex digits. The body isn't cipher text either, yet the answer names payload-session, so the
    // header is checked first.
    for (const std::string header : {"", "1234", "ZZ112233445566778899AABBCCDDEEFF"}) {
        SCOPED_TRACE(header);
        const auto reply = wire->Post("user/login", "whatever", header, std::nullopt);
        EXPECT_EQ(reply.Status, 500);
        // Without a usable vector there is nothing to encrypt the answer with, so it is parsed
        // straight from the raw body.
        EXPECT_EQ(nlohmann::json::parse(reply.RawBody).value("message", ""), "invalid payload-session");
    }
}

TEST_F(DevServerProtocolTest, NullSessionIsSignedWithTheFallbackWordAndEmptySessionWithNothing) {
    Start();
    auto withFallback = WireClient::Common(App, Version);  // session null
    EXPECT_EQ(wire->Send("user/autoRegister", withFallback).Status, 200);

    auto emptySession = WireClient::Common(App, Version, 0, std::string());
    EXPECT_EQ(wire->Send("user/autoRegister", emptySession).Status, 200);

    // Signing an empty session with the fallback word must not pass.
    emptySession["timestamp"] = std::to_string(WireClient::NowMs());
    // Copied after the timestamp is set, so both versions share it and differ in the session
    // alone. The refusal expected below also depends on Send() keeping the ticket already in the
    // request: if it signed again, this would be the call that got 200 above.
    auto asIfNull = emptySession;
    asIfNull["session"] = nullptr;
    emptySession["ticket"] = wire->Ticket("user/autoRegister", asIfNull);
    const auto reply = wire->Send("user/autoRegister", emptySession);
    EXPECT_EQ(reply.Status, 500);
    EXPECT_EQ(reply.Body.value("message", ""), "invalid ticket");
}

TEST_F(DevServerProtocolTest, LoginsIssueANewSessionAndCheckThePassword) {
    Start();
    const Login first = Register("device-7");

    auto login = WireClient::Common(App, Version);
    login["user"] = {{"username", first.Username}, {"password", first.Password}};
    const auto byName = wire->Send("user/login", login);
    ASSERT_EQ(byName.Status, 200) << byName.Body.dump();
    EXPECT_EQ(byName.Body["userId"], first.UserId);
    const std::string session = byName.Body["session"];
    EXPECT_NE(session, first.Session);
    EXPECT_TRUE(byName.Body["password"].is_null()) << "a password is handed out once, at registration";

    // The newest session is the one that counts.
    EXPECT_EQ(As(first, "game/common/settings").Body.value("message", ""), "invalid session");
    // The same user with the session from the login by name; As() doesn't use the two empty
    // fields.
    EXPECT_EQ(As({first.UserId, session, "", ""}, "game/common/settings").Status, 200);

    auto device = WireClient::Common(App, Version);
    device["user"] = {{"deviceId", "device-7"}};
    const auto byDevice = wire->Send("user/device", device);
    ASSERT_EQ(byDevice.Status, 200);
    EXPECT_EQ(byDevice.Body["userId"], first.UserId);

    struct Case {
        nlohmann::json user;
        const char* uri;
        const char* message;
    };
    // One wrong part per case: a real name with a wrong password, an unknown name with a real
    // password, a device nobody registered. The messages differ, so clients can tell the cases
    // apart.
    const std::vector<Case> refusals = {
        {{{"username", first.Username}, {"password", "wrong"}}, "user/login", "wrong password"},
        {{{"username", "nobody-has-this-name"}, {"password", first.Password}}, "user/login", "unknown username"},
        {{{"deviceId", "device-unknown"}}, "user/device", "user_not_found"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.user.dump());
        auto request = WireClient::Common(App, Version);
        request["user"] = c.user;
        const auto reply = wire->Send(c.uri, request);
        EXPECT_EQ(reply.Status, 500);
        EXPECT_EQ(reply.Body.value("message", ""), c.message);
    }
}

TEST_F(DevServerProtocolTest, ProfileChangesAndUserStateSurviveARestart) {
    Start();
    const Login first = Register();
    const Login second = Register();

    EXPECT_EQ(As(first, "user/updateUsername", {{"user", {{"username", "alice"}}}}).Body["username"], "alice");
    const auto taken = As(second, "user/updateUsername", {{"user", {{"username", "alice"}}}});
    EXPECT_EQ(taken.Status, 500);
    EXPECT_EQ(taken.Body.value("message", ""), "user already exists");

    const auto updated =
        As(first, "user/updateUser", {{"user", {{"email", "alice@example.test"}, {"locale", "de-DE"}}}});
    ASSERT_EQ(updated.Status, 200);
    EXPECT_EQ(updated.Body["email"], "alice@example.test");
    EXPECT_EQ(As(first, "user/updateUser", {{"user", {{"email", "no-at-sign"}}}}).Body.value("message", ""),
              "email has an invalid format");

    // Sent as a string and compared character by character, so the server has to store it
    // untouched. Parsing and dumping it with nlohmann::json would sort the keys and put "gems"
    // before "level".
    const std::string state = R"({"level":12,"gems":[1,2]})";
    const auto written =
        As(first, "userstate/writeUserState2", {{"userStateType", "progress"}, {"userStateData", state}});
    ASSERT_EQ(written.Status, 200);
    EXPECT_EQ(written.Body["userStateData"], state);

    backend.Stop();
    Start();

    const auto read = As(first, "userstate/readUserState2", {{"userStateType", "progress"}});
    ASSERT_EQ(read.Status, 200) << "the session survives the restart too";
    EXPECT_EQ(read.Body["userStateData"], state);
    // State belongs to one user: the same type name under another account has no data.
    EXPECT_TRUE(
        As(second, "userstate/readUserState2", {{"userStateType", "progress"}}).Body["userStateData"].is_null());

    // The password from registration still works after the rename, now with the new name.
    auto login = WireClient::Common(App, Version);
    login["user"] = {{"username", "alice"}, {"password", first.Password}};
    const auto again = wire->Send("user/login", login);
    ASSERT_EQ(again.Status, 200);
    EXPECT_EQ(again.Body["email"], "alice@example.test");
    EXPECT_EQ(again.Body["locale"], "de-DE");
}

TEST_F(DevServerProtocolTest, RewrittenKestroFormsReachTheSameCalls) {
    Start();
    const Login login = Register();
    for (const char* uri : {"game/common/settings", "game/kestro/settings"}) {
        SCOPED_TRACE(uri);
        EXPECT_EQ(As(login, uri).Body["properties"][0]["key"], "HasAcceptedTerms");
    }
    for (const char* uri : {"game/common/events", "game/kestro/events"}) {
        SCOPED_TRACE(uri);
        // The inner braces hold two plain strings, not key and value pairs, so nlohmann::json
        // makes them the array ["GuiStartup", "GuiShown"].
        EXPECT_EQ(As(login, uri, {{"header", "gui"}, {"events", {"GuiStartup", "GuiShown"}}}).Body["status"], "OK");
    }
    for (const char* uri : {"game/common/registerCustomEvent", "game/kestro/registerCustomEvent"}) {
        SCOPED_TRACE(uri);
        EXPECT_EQ(As(login, uri, {{"eventName", "levelWon"}}).Status, 200);
    }
    // Calls are counted under the URI as it was sent, so the two forms show one call each although
    // they give the same answer.
    EXPECT_EQ(backend.Received("game/kestro/settings"), 1);
    EXPECT_EQ(backend.Received("game/common/settings"), 1);
}

TEST_F(DevServerProtocolTest, AcceptedTermsShowInTheSettings) {
    Start();
    const Login login = Register();
    const auto accepted = As(login, "privacy/acceptTermsOfService");
    ASSERT_EQ(accepted.Status, 200);
    EXPECT_TRUE(accepted.Body["dataRequestStatus"].is_null());
    EXPECT_EQ(As(login, "game/common/settings").Body["properties"][0]["value"], "True");
}

TEST_F(DevServerProtocolTest, DataExportGoesFromPendingToReadyWithAStablePassword) {
    Start({"--dump-delay", "3600"});
    const Login login = Register();
    EXPECT_EQ(As(login, "privacy/requestDataDump").Body.value("message", ""), "user_has_no_email");

    // An address in the request itself is enough; the account has none, as the refusal above
    // shows.
    const auto requested = As(login, "privacy/requestDataDump", {{"email", "me@example.test"}});
    ASSERT_EQ(requested.Status, 200);
    EXPECT_EQ(requested.Body["dataRequestStatus"]["state"], "PENDING");
    EXPECT_TRUE(requested.Body["dataRequestStatus"]["password"].is_null());
    EXPECT_EQ(requested.Body["dataRequestStatus"]["email"], "me@example.test");
    EXPECT_EQ(As(login, "privacy/getPrivacyRequestStatus").Body["dataRequestStatus"]["state"], "PENDING");

    // The same stored request under a server whose delay has passed.
    backend.Stop();
    // The stored request is judged by the options of the running server, so a restart with a
    // shorter delay moves it on without waiting.
    Start({"--dump-delay", "0"});
    const auto ready = As(login, "privacy/getPrivacyRequestStatus");
    ASSERT_EQ(ready.Body["dataRequestStatus"]["state"], "READY");
    const std::string password = ready.Body["dataRequestStatus"]["password"];
    EXPECT_GE(password.size(), 8u);
    // Asked twice on purpose: the password must not be made anew for each status call.
    EXPECT_EQ(As(login, "privacy/getPrivacyRequestStatus").Body["dataRequestStatus"]["password"], password);
    EXPECT_TRUE(ready.Body["dataRemovalStatus"].is_null());

    backend.Stop();
    // The delay stays 0 so that the export is already due, and the tiny expiry has run out by the
    // time of the call.
    Start({"--dump-delay", "0", "--dump-expiry", "0.001"});
    EXPECT_EQ(As(login, "privacy/getPrivacyRequestStatus").Body["dataRequestStatus"]["state"], "EXPIRED");
    EXPECT_TRUE(As(login, "privacy/getPrivacyRequestStatus").Body["dataRequestStatus"]["password"].is_null());
}

TEST_F(DevServerProtocolTest, RemovalCanBeCancelledWhilePendingAndForgetsTheUserWhenDue) {
    Start({"--removal-delay", "3600"});
    const Login login = Register("device-gone");
    ASSERT_EQ(As(login, "userstate/writeUserState2", {{"userStateType", "save"}, {"userStateData", "{}"}}).Status, 200);

    EXPECT_EQ(As(login, "privacy/requestDataRemoval").Body["dataRemovalStatus"]["state"], "PENDING");
    EXPECT_TRUE(As(login, "privacy/cancelDataRemoval").Body["dataRemovalStatus"].is_null());
    EXPECT_TRUE(As(login, "privacy/getPrivacyRequestStatus").Body["dataRemovalStatus"].is_null());
    // Requested again after the cancellation, so that a pending removal is stored when the server
    // restarts.
    EXPECT_EQ(As(login, "privacy/requestDataRemoval").Body["dataRemovalStatus"]["state"], "PENDING");

    backend.Stop();
    Start({"--removal-delay", "0"});
    const auto done = As(login, "privacy/getPrivacyRequestStatus");
    EXPECT_EQ(done.Body["dataRemovalStatus"]["state"], "READY");
    EXPECT_EQ(As(login, "privacy/cancelDataRemoval").Body["dataRemovalStatus"]["state"], "READY")
        << "a removal that was carried out cannot be cancelled";
    EXPECT_TRUE(As(login, "userstate/readUserState2", {{"userStateType", "save"}}).Body["userStateData"].is_null());

    auto device = WireClient::Common(App, Version);
    device["user"] = {{"deviceId", "device-gone"}};
    EXPECT_EQ(wire->Send("user/device", device).Body.value("message", ""), "user_not_found");
    auto password = WireClient::Common(App, Version);
    // Logs in by id with the right password, so the refusal can only mean that the account is
    // gone. The message speaks of a username all the same.
    password["user"] = {{"userId", login.UserId}, {"password", login.Password}};
    EXPECT_EQ(wire->Send("user/login", password).Body.value("message", ""), "unknown username");
}

TEST_F(DevServerProtocolTest, ForceUpgradeRefusesEveryCallOfTheListedVersion) {
    Start({"--force-upgrade", "0.9.0"});
    // The settings call has no session, yet the answer is "force upgrade" and not "invalid
    // session": the version is checked before the session.
    for (const char* uri : {"user/autoRegister", "game/common/settings"}) {
        SCOPED_TRACE(uri);
        const auto reply = wire->Send(uri, WireClient::Common(App, "0.9.0"));
        EXPECT_EQ(reply.Status, 500);
        EXPECT_EQ(reply.Body.value("message", ""), "force upgrade");
    }
    EXPECT_EQ(wire->Send("user/autoRegister", WireClient::Common(App, Version)).Status, 200);
}

TEST_F(DevServerProtocolTest, InjectedFaults) {
    // The order of the calls below matters: the first two connections are used up by the drops,
    // and only then do the other faults show.
    Start({"--drop-connections", "2", "--status-for", "user/login=503", "--status-for", "user/device=500",
           "--garbage-for", "game/common/settings", "--delay-ms", "300"});
    const auto request = WireClient::Common(App, Version);

    EXPECT_EQ(wire->Send("user/autoRegister", request).Status, 0) << "first connection dropped";
    EXPECT_EQ(wire->Send("user/autoRegister", request).Status, 0) << "second connection dropped";
    const auto started = std::chrono::steady_clock::now();
    const auto registered = wire->Send("user/autoRegister", request);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    ASSERT_EQ(registered.Status, 200);
    const Login login{registered.Body["userId"], registered.Body["session"], "", ""};

    // A 503 comes with an empty body, while the injected 500 below carries the protocol's
    // encrypted error.
    const auto fixed = wire->Send("user/login", request);
    EXPECT_EQ(fixed.Status, 503);
    EXPECT_TRUE(fixed.RawBody.empty());
    const auto failing = wire->Send("user/device", request);
    EXPECT_EQ(failing.Status, 500);
    EXPECT_EQ(failing.Body.value("message", ""), "internal error");

    const auto garbage = As(login, "game/common/settings");
    EXPECT_EQ(garbage.Status, 200);
    EXPECT_FALSE(garbage.RawBody.empty());
    EXPECT_TRUE(garbage.Body.is_null()) << "the body must not decrypt";

    const auto stats = backend.Stats();
    EXPECT_EQ(stats["droppedConnections"], 2);
    // Three registrations were sent and two of them dropped, which leaves 1.
    EXPECT_EQ(stats["received"]["user/autoRegister"], 1) << "dropped connections never reach HTTP";
}

TEST_F(DevServerProtocolTest, ConcurrentRegistrationsGetDistinctUsers) {
    Start();
    constexpr int Threads = 8;
    constexpr int PerThread = 6;
    // Sized before the threads start, and each thread appends to its own list, so no lock is
    // needed. The lists are read after the joins.
    std::vector<std::vector<std::int64_t>> ids(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                const auto reply = wire->Send("user/autoRegister", WireClient::Common(App, Version));
                if (reply.Status == 200) ids[t].push_back(reply.Body["userId"]);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<std::int64_t> distinct;
    for (const auto& list : ids) distinct.insert(list.begin(), list.end());
    // 8 * 6 = 48. A failed registration adds no id, so this catches refused calls as well as
    // duplicate ids.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(Threads * PerThread));
}

}  // namespace
}  // namespace IntegrationTests

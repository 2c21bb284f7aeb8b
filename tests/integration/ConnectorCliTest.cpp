// connector-cli as a shell user runs it, against dev-server on loopback.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>

#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/CliRun.h"
#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

// The condition is tested before the clock, so it is tried at least once and a success during the
// last 20 ms sleep still counts. The steady clock keeps the timeout free of wall-clock changes. A
// condition that blocks can overrun the timeout.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Registers twice, the second time with the credentials shown, and then uses those credentials for
// the requests made as a logged-in user.
TEST(ConnectorCli, SendsACatalogueRequestAndPrintsTheAnswer) {
    TestBackend backend;
    backend.Start();
    const auto config = backend.WriteClientConfig();

    const auto masked = RunCli(config, {"send", "RequestAutoRegister", "--set", "acceptedTerms=true"});
    ASSERT_EQ(masked.ExitCode, 0) << masked.Err;
    EXPECT_EQ(CliJson(masked)["session"], "***") << "credentials stay hidden unless asked for";
    EXPECT_EQ(CliJson(masked)["password"], "***");

    const auto shown =
        RunCli(config, {"send", "RequestAutoRegister", "--set", "acceptedTerms=true", "--show-credentials"});
    ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
    const auto user = CliJson(shown);
    ASSERT_TRUE(user["session"].is_string());
    EXPECT_EQ(user["session"].get<std::string>().size(), 32u);
    // Each run registers a new user, so the second id must be higher; equal ids would mean that
    // the first user was handed out again.
    EXPECT_GT(user["userId"].get<std::int64_t>(), CliJson(masked)["userId"].get<std::int64_t>());

    // The id and session have to come from the unmasked run, since the other one printed only ***
    // for its session.
    const auto loggedIn =
        backend.WriteClientConfig({{"userId", user["userId"]}, {"session", user["session"]}}, "user.json");
    const auto settings = RunCli(loggedIn, {"send", "RequestSettings"});
    ASSERT_EQ(settings.ExitCode, 0) << settings.Err;
    // The terms were accepted at registration, and the answer gives the value as the text True,
    // not as a JSON boolean.
    EXPECT_EQ(CliJson(settings)["properties"][0], (nlohmann::json{{"key", "HasAcceptedTerms"}, {"value", "True"}}));

    const auto dump = RunCli(loggedIn, {"send", "RequestDataDumpRequest", "--set", "email=me@example.test"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    EXPECT_EQ(CliJson(dump)["dataRequestStatus"]["email"], "me@example.test");
    EXPECT_EQ(CliJson(dump)["dataRequestStatus"]["state"], "PENDING");

    // A text value such as gui is given bare, while a list is written as JSON; the raw string
    // literal keeps its quotes unescaped.
    const auto events = RunCli(loggedIn, {"send", "RequestRegisterEvents", "--set", "header=gui", "--set",
                                          R"(events=["GuiStartup","GuiShown"])"});
    ASSERT_EQ(events.ExitCode, 0) << events.Err;
    EXPECT_EQ(CliJson(events)["status"], "OK");
}

TEST(ConnectorCli, ReportsFailuresWithMessageAndReason) {
    // Only the start and the end of the error line are compared, because the middle can vary, such
    // as the port in the server's address.
    struct Case {
        const char* name;
        std::vector<std::string> serverArguments;
        std::vector<std::string> cliArguments;
        int exitCode;
        std::string errorStart;
        std::string errorEnd;
    };
    // Exit code 2 goes with a command line that is wrong in itself (a bad option value, field or
    // class name), 1 with a request that fails or lacks a login.
    const std::vector<Case> cases = {
        {"server error",
         {},
         {"send", "RequestLogin", "--set", "user.username=nobody", "--set", "user.password=x"},
         1,
         "error: Server returned an error \"unknown username\" with description \"",
         "\" (ServerError)\n"},
        {"unexpected status",
         {"--status-for", "user/autoRegister=404"},
         {"send", "RequestAutoRegister"},
         1,
         "error: invalid status code (404",
         " (InvalidHTTPStatusCode)\n"},
        {"retry limit",
         {"--drop-connections", "5"},
         {"send", "RequestAutoRegister", "--retries", "0"},
         1,
         "error: max (0) retries reached for https://127.0.0.1:",
         "handshake failure. (ConnectionLost)\n"},  // "... aborting!! The last attempt failed: <TLS alert>."
        // Told at once, not after the time-out, and without the body's bytes.
        {"answer that does not decrypt",
         {"--garbage-for", "user/autoRegister"},
         {"send", "RequestAutoRegister"},
         1,
         "error: the answer cannot be decoded: ",
         " (DeserializationError)\n"},
        {"retries out of range",
         {},
         {"send", "RequestAutoRegister", "--retries", "-1"},
         2,
         "error: --retries: must be a whole number from 0 to 1000000",
         " (Arguments)\n"},
        {"needs a login",
         {},
         {"send", "RequestSettings"},
         1,
         "error: RequestSettings needs a login",
         "(NotLoggedIn)\n"},
        {"text where a boolean belongs",
         {},
         {"send", "RequestAutoRegister", "--set", "acceptedTerms=yes"},
         2,
         "error: ",
         "(InvalidFields)\n"},
        {"not an own field",
         {},
         {"send", "RequestAutoRegister", "--set", "ticket=abc"},
         2,
         "error: ",
         "(InvalidFields)\n"},
        {"unknown class",
         {},
         {"send", "RequestNothing"},
         2,
         "error: unknown request class RequestNothing",
         "--help for the list)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server, so options such as --drop-connections do not carry over
        // into the next case.
        TestBackend backend;
        backend.Start(c.serverArguments);
        const auto started = std::chrono::steady_clock::now();
        const auto result = RunCli(backend.WriteClientConfig(), c.cliArguments);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "waited out --timeout";
        EXPECT_EQ(result.ExitCode, c.exitCode);
        // Errors go to the error stream alone, so a script that reads standard output does not
        // take one for an answer.
        EXPECT_TRUE(result.Out.empty()) << result.Out;
        // The error is the last line; connector log lines above it are allowed.
        const auto lineStart = result.Err.rfind('\n', result.Err.size() >= 2 ? result.Err.size() - 2 : 0);
        // The search for the preceding line break starts two characters from the end, to step over
        // the final one. For "a\nb\n" it starts at index 2, finds index 1 and leaves "b\n". With
        // no earlier break the whole text is the last line.
        const std::string last = result.Err.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
        // rfind with position 0 can match only at the front, so this is a prefix test.
        EXPECT_EQ(last.rfind(c.errorStart, 0), 0u) << result.Err;
        // Must stop on a line that is too short: the subtraction below is unsigned and would wrap,
        // and substr would throw. Stopping here also skips the remaining cases.
        ASSERT_GE(last.size(), c.errorEnd.size()) << result.Err;
        EXPECT_EQ(last.substr(last.size() - c.errorEnd.size()), c.errorEnd) << result.Err;
    }
}

// A server whose certificate the client does not trust: retrying cannot help, so the command
// ends at once with the certificate problem, even without a retry limit.
TEST(ConnectorCli, ARefusedCertificateIsReportedAtOnceWithItsReason) {
    TestBackend backend;
    backend.Start();
    TestBackend other;  // its own CA, which did not sign this server's certificate
    // The second backend is not started; only its CA file is used, so the certificate check fails
    // against a server that is up and running.
    const auto config = backend.WriteClientConfig({{"caFile", other.CaFile().string()}});
    const auto started = std::chrono::steady_clock::now();
    const auto result = RunCli(config, {"send", "RequestAutoRegister"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("error: the server's certificate was refused: SSL certificate problem"),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find("(ConnectionLost)\n"), std::string::npos) << result.Err;
}

// Nothing listens at the address. Without --retries the refusal is told after the first
// attempt; with --retries N after the N retries of the queue's pauses (5 s, then 10 s, ...).
TEST(ConnectorCli, ARefusedConnectionIsReportedAfterTheRetriesAskedFor) {
    TestBackend backend;
    backend.Start();
    // Written while the server still runs, so that it points at the address which Stop then leaves
    // without a listener.
    const auto config = backend.WriteClientConfig();
    backend.Stop();
    // Cuts out the last line as the failure table does. Empty text gives an empty line, since the
    // search finds nothing and substr starts at 0.
    const auto lastLine = [](const std::string& err) {
        const auto start = err.rfind('\n', err.size() >= 2 ? err.size() - 2 : 0);
        return err.substr(start == std::string::npos ? 0 : start + 1);
    };

    auto started = std::chrono::steady_clock::now();
    const auto once = RunCli(config, {"send", "RequestAutoRegister"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "waited out --timeout";
    EXPECT_EQ(once.ExitCode, 1);
    // Without --retries the line names the refusal itself; with it, as below, the line names the
    // limit and the cause follows after "The last attempt failed".
    EXPECT_EQ(lastLine(once.Err).rfind("error: the server refused the connection: ", 0), 0u) << once.Err;
    EXPECT_NE(once.Err.find("Couldn't connect to server"), std::string::npos) << once.Err;
    EXPECT_NE(once.Err.find("(ConnectionLost)\n"), std::string::npos) << once.Err;

    started = std::chrono::steady_clock::now();
    const auto retried = RunCli(config, {"send", "RequestAutoRegister", "--retries", "1"});
    // The first pause is 5 s; asking for 4 s leaves a margin and still tells a real pause from an
    // immediate second attempt.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << "the retry's pause was skipped";
    EXPECT_EQ(retried.ExitCode, 1);
    EXPECT_EQ(lastLine(retried.Err).rfind("error: max (1) retries reached for https://127.0.0.1:", 0), 0u)
        << retried.Err;
    EXPECT_NE(retried.Err.find("The last attempt failed: "), std::string::npos) << retried.Err;
    EXPECT_NE(retried.Err.find("(ConnectionLost)\n"), std::string::npos) << retried.Err;
}

TEST(ConnectorCli, APersistedRequestOfAKilledClientIsSentAgainAndAnsweredOnce) {
    TestBackend backend;
    // The delay opens the window this test needs: the server has counted the request, but the
    // client has no answer yet and so no reason to drop it from the store.
    backend.Start({"--delay-ms", "1500"});
    const std::string uri = "game/common/registerCustomEvent";
    // Registers directly over the wire, so the store directory first comes into use with the
    // client that gets killed.
    const auto reply = backend.Wire().Send("user/autoRegister", WireClient::Common(7, "1.0.0"));
    ASSERT_EQ(reply.Status, 200);
    const auto config =
        backend.WriteClientConfig({{"userId", reply.Body["userId"]}, {"session", reply.Body["session"]}});
    // All CLI runs below share this directory; through it the later ones find what the killed one
    // left behind.
    const std::string store = (backend.Dir() / "store").string();

    {
        // The first client sends, and dies while the server is still holding its answer.
        ChildProcess client({CliBinary(), "--config", config.string(), "--store-dir", store, "send",
                             "RequestRegisterCustomEvent", "--set", "eventName=levelWon"},
                            backend.Dir() / "killed-client.log");
        // Waits for the arrival at the server instead of a fixed time: a kill before it would
        // leave nothing received, and one long after it could come when the answer is already
        // there.
        ASSERT_TRUE(WaitFor([&] { return backend.Received(uri) == 1; }, std::chrono::seconds(15)));
        // SIGKILL cannot be caught, so the client writes nothing on its way out; what the listing
        // finds was stored before the answer came.
        client.Signal(SIGKILL);
        // A death by signal is reported as a shell does it, 128 plus the signal number: 128 + 9 =
        // 137. Another code would mean that the client ended by itself.
        ASSERT_EQ(client.Wait(std::chrono::seconds(5)), 128 + SIGKILL);
    }

    const auto listed = RunCli(config, {"--store-dir", store, "persisted", "list"});
    ASSERT_EQ(listed.ExitCode, 0) << listed.Err;
    const auto stored = CliJson(listed);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["URI"], uri);
    EXPECT_EQ(stored[0]["Json"]["eventName"], "levelWon");
    const auto& session = stored[0]["Json"]["session"];
    EXPECT_TRUE(session.is_null() || session == "***") << "the listing must not show the session: " << session;

    const auto sent = RunCli(config, {"--store-dir", store, "persisted", "send"});
    ASSERT_EQ(sent.ExitCode, 0) << sent.Err;
    EXPECT_EQ(CliJson(sent), (nlohmann::json{{"answered", 1}, {"remaining", 0}}));
    // The killed client's attempt plus this one. The server does see the request twice; "once" is
    // about the answer that reaches a client.
    EXPECT_EQ(backend.Received(uri), 2);

    // Answered once: nothing is left to send on the next start.
    const auto again = RunCli(config, {"--store-dir", store, "persisted", "send"});
    ASSERT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_EQ(CliJson(again), (nlohmann::json{{"answered", 0}, {"remaining", 0}}));
    EXPECT_EQ(CliJson(RunCli(config, {"--store-dir", store, "persisted", "list"})), nlohmann::json::array());
    // Still 2, so the run that reported nothing to answer did not send the event again either.
    EXPECT_EQ(backend.Received(uri), 2);
}

TEST(ConnectorCli, PersistedSendStopsOnForceUpgradeAndKeepsTheRequest) {
    TestBackend backend;
    backend.Start({"--force-upgrade", "0.9.0"});
    // The registration names version 1.0.0 and passes, while the config below names 0.9.0, the
    // version given to --force-upgrade, so it is the CLI runs that are turned away.
    const auto reply = backend.Wire().Send("user/autoRegister", WireClient::Common(7, "1.0.0"));
    ASSERT_EQ(reply.Status, 200);
    const auto config = backend.WriteClientConfig(
        {{"userId", reply.Body["userId"]}, {"session", reply.Body["session"]}, {"version", "0.9.0"}});
    const std::string store = (backend.Dir() / "store").string();

    // This failed send is also what fills the store: its request stays there for the persisted
    // send that follows.
    const auto first =
        RunCli(config, {"--store-dir", store, "send", "RequestUpdateUser", "--set", "user.username=bob"});
    EXPECT_EQ(first.ExitCode, 1);
    EXPECT_NE(first.Err.find("\"force upgrade\""), std::string::npos) << first.Err;

    const auto retried = RunCli(config, {"--store-dir", store, "persisted", "send"});
    EXPECT_EQ(retried.ExitCode, 1);
    // The counts are printed even though the exit code is 1: nothing was answered and the one
    // request is kept for a later start.
    EXPECT_EQ(CliJson(retried), (nlohmann::json{{"answered", 0}, {"remaining", 1}}));
    EXPECT_NE(retried.Err.find("(ForceUpgrade)"), std::string::npos) << retried.Err;
    // One arrival for each of the two runs, so neither repeated the request after being told to
    // upgrade.
    EXPECT_EQ(backend.Received("user/updateUser"), 2);
}

}  // namespace
}  // namespace IntegrationTests

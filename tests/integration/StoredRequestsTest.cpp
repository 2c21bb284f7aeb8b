// Requests stored by connector-cli and by a host against dev-server on loopback: none is lost
// to an answer that is not the service's, to a store that cannot be read, to a full disk, or
// to a client killed or stopped while the list is being written.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>

#include "connector/request/catalogue/RequestRegisterCustomEvent.h"
#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/CliRun.h"
#include "tests/integration/support/ClientHarness.h"
#include "tests/integration/support/TestBackend.h"
#include "tests/support/SmallTmpfs.h"

namespace IntegrationTests {
namespace {

const std::string EventUri = "game/common/registerCustomEvent";

// A logged-in client's config against the running backend.
std::filesystem::path LoggedIn(TestBackend& backend, const nlohmann::json& overrides = nlohmann::json::object(),
                               const std::string& name = "client.json") {
    const auto registered = backend.Wire().Send("user/autoRegister", WireClient::Common(7, "1.0.0"));
    if (registered.Status != 200) throw std::runtime_error("registration failed: " + registered.Body.dump());
    nlohmann::json config = {{"userId", registered.Body["userId"]}, {"session", registered.Body["session"]}};
    config.update(overrides);
    return backend.WriteClientConfig(config, name);
}

// What a host left stored when it went away offline: `count` persisted events.
void StoreOffline(const std::filesystem::path& config, const std::filesystem::path& store, int count) {
    ClientHarness host(config, store);
    host.Queue().SetReachability([] { return false; });
    for (int i = 0; i < count; ++i) {
        VelmoraConnector::RequestRegisterCustomEvent event;
        event.eventName = "event-" + std::to_string(i);
        host.Queue().QueueRequest(event);
    }
    host.PumpFrames(1);
}

ChildProcess::Result Cli(const std::filesystem::path& config, const std::filesystem::path& store,
                         std::vector<std::string> arguments, const std::string& timeout = "20") {
    std::vector<std::string> argv = {CliBinary(),    "--config",  config.string(), "--store-dir",
                                     store.string(), "--timeout", timeout};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::Run(argv, std::chrono::seconds(60));
}

std::size_t Listed(const std::filesystem::path& config, const std::filesystem::path& store) {
    const auto listed = Cli(config, store, {"persisted", "list"});
    EXPECT_EQ(listed.ExitCode, 0) << listed.Err;
    return CliJson(listed).size();
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A load balancer's 503 and a proxy's page that does not decrypt: the service has not seen the
// requests, so all twenty stay stored until it answers them itself.
TEST(StoredRequests, AnswersThatAreNotTheServicesKeepEveryStoredRequest) {
    const struct {
        const char* name;
        std::vector<std::string> fault;
        const char* said;
    } cases[] = {
        {"503", {"--status-for", EventUri + "=503"}, "The last attempt failed: the server answered with status 503."},
        {"a page that does not decrypt", {"--garbage-for", EventUri}, "still unanswered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBackend backend;
        backend.Start(c.fault);
        const auto store = backend.Dir() / "store";
        StoreOffline(LoggedIn(backend), store, 20);

        const auto config = LoggedIn(backend);
        const auto faulty = Cli(config, store, {"persisted", "send"}, "9");
        EXPECT_EQ(faulty.ExitCode, 1) << faulty.Err;
        EXPECT_NE(faulty.Err.find(c.said), std::string::npos) << faulty.Err;
        EXPECT_EQ(CliJson(faulty), (nlohmann::json{{"answered", 0}, {"remaining", 20}}));
        EXPECT_GE(backend.Received(EventUri), 2) << "sent, and sent again after the pause";
        EXPECT_EQ(Listed(config, store), 20u);

        backend.Start();  // the service itself again
        const auto healthy = LoggedIn(backend);
        const auto sent = Cli(healthy, store, {"persisted", "send"});
        EXPECT_EQ(sent.ExitCode, 0) << sent.Err;
        EXPECT_EQ(CliJson(sent), (nlohmann::json{{"answered", 20}, {"remaining", 0}}));
        EXPECT_EQ(Listed(healthy, store), 0u);
    }
}

// Another file-store salt (or key) cannot read the list: it is moved aside, kept, and said so;
// a later send does not overwrite it, and put back it is read again by the right config.
TEST(StoredRequests, AListThatCannotBeReadIsMovedAsideAndSaidSo) {
    TestBackend backend;
    backend.Start();
    const auto config = LoggedIn(backend);
    const auto store = backend.Dir() / "store";
    StoreOffline(config, store, 20);
    const auto otherSalt =
        LoggedIn(backend, {{"fileStoreSaltHex", "00112233445566778899aabbccddeeff"}}, "other-salt.json");

    const auto listed = Cli(otherSalt, store, {"persisted", "list"});
    EXPECT_EQ(listed.ExitCode, 1);
    EXPECT_NE(listed.Err.find("error: the stored requests cannot be read ("), std::string::npos) << listed.Err;
    EXPECT_NE(listed.Err.find("the file was moved to " + (store / "unreadable/persisted_requests-").string()),
              std::string::npos)
        << listed.Err;
    EXPECT_NE(listed.Err.find("(Unreadable)"), std::string::npos) << listed.Err;

    const auto sent = Cli(otherSalt, store, {"send", "RequestRegisterCustomEvent", "--set", "eventName=new"});
    EXPECT_EQ(sent.ExitCode, 0) << sent.Err;
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(store / "unreadable")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    std::filesystem::rename(aside[0], store / "persisted_requests");
    EXPECT_EQ(Listed(config, store), 20u) << "nothing of the old list was lost";
}

// A disk that is full for real: the new request cannot be stored, the user is told, and the
// list on disk is still the old one.
TEST(StoredRequests, AFullDiskKeepsTheStoredListAndIsReported) {
    TestSupport::SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    TestBackend backend;
    backend.Start();
    const auto config = LoggedIn(backend);
    const auto store = disk.Path() / "store";
    StoreOffline(config, store, 20);
    backend.Stop();  // nobody answers: the request must stay stored

    disk.Fill();
    const auto sent = Cli(config, store, {"send", "RequestRegisterCustomEvent", "--set", "eventName=lost?"});
    EXPECT_EQ(sent.ExitCode, 1);
    EXPECT_NE(sent.Err.find("error: the stored requests cannot be written: "), std::string::npos) << sent.Err;
    EXPECT_NE(sent.Err.find("No space left on device"), std::string::npos) << sent.Err;
    EXPECT_NE(sent.Err.find("(StoreWrite)"), std::string::npos) << sent.Err;
    EXPECT_EQ(Listed(config, store), 20u);
}

// Killed at any moment, a client leaves the old list or the new one, never a broken file; a
// stopped one (SIGTERM) writes what was answered before it ends.
TEST(StoredRequests, AKilledOrStoppedClientLeavesAReadableList) {
    TestBackend backend;
    backend.Start({"--delay-ms", "5"});
    const auto config = LoggedIn(backend);
    const auto store = backend.Dir() / "store";
    StoreOffline(config, store, 3000);

    std::size_t left = 3000;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const std::int64_t before = backend.Received(EventUri);
        ChildProcess client(
            {CliBinary(), "--config", config.string(), "--store-dir", store.string(), "persisted", "send"},
            backend.Dir() / ("client-" + std::to_string(round) + ".log"));
        ASSERT_TRUE(
            WaitFor([&] { return backend.Received(EventUri) >= before + 20 + 15 * round; }, std::chrono::seconds(30)));
        client.Signal(SIGKILL);
        ASSERT_EQ(client.Wait(std::chrono::seconds(10)), 128 + SIGKILL);
        const std::size_t listed = Listed(config, store);
        EXPECT_LE(listed, left);
        EXPECT_GE(listed + static_cast<std::size_t>(backend.Received(EventUri) - before), left)
            << "only answered requests leave the list";
        left = listed;
    }

    const std::int64_t before = backend.Received(EventUri);
    ChildProcess stopped({CliBinary(), "--config", config.string(), "--store-dir", store.string(), "persisted", "send"},
                         backend.Dir() / "stopped.log");
    ASSERT_TRUE(WaitFor([&] { return backend.Received(EventUri) >= before + 30; }, std::chrono::seconds(30)));
    stopped.Signal(SIGTERM);
    const auto line = stopped.ReadLine(std::chrono::seconds(20));
    ASSERT_TRUE(line.has_value()) << "no summary after SIGTERM";
    EXPECT_EQ(stopped.Wait(std::chrono::seconds(10)), 128 + SIGTERM);
    const auto summary = nlohmann::json::parse(*line);
    EXPECT_GE(summary["answered"].get<std::size_t>(), 29u);
    EXPECT_EQ(summary["answered"].get<std::size_t>() + summary["remaining"].get<std::size_t>(), left);
    EXPECT_EQ(Listed(config, store), summary["remaining"].get<std::size_t>())
        << "every request answered before the stop is off the list";
}

}  // namespace
}  // namespace IntegrationTests

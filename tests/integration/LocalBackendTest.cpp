/*
 * Starts real dev-server processes through LocalBackend and checks them from outside, by way of
 * /proc, file modes, HTTPS requests and the text of thrown errors. The first test follows a run
 * from launch through help centre and privacy requests to Stop(). The second makes the launch fail
 * in four ways and looks at what the error says and leaves on disk. The third forks a host
 * process, kills it, and checks that the server dies and that a later launch clears the abandoned
 * folder. Queue callbacks write into locals of the test, which Pump watches while it drives the
 * queue.
 */
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "apps/centre-demo/DemoConnector.h"
#include "apps/centre-demo/LocalBackend.h"
#include "centre/privacy/PrivacyMethods.h"
#include "tests/integration/support/TempDirectory.h"
#include "tests/support/ProcessProbe.h"

namespace {

using CentreDemo::LocalBackend;
using Clock = std::chrono::steady_clock;

std::filesystem::path DevServerBinary() {
    return std::filesystem::path(BIN_DIR) / "dev-server";
}

// Fields not set here keep their defaults; the failure test changes the returned copy before use.
LocalBackend::Options Launch() {
    LocalBackend::Options options;
    options.DevServer = DevServerBinary();
    return options;
}

using TestSupport::GoneWithin;
using TestSupport::ProcessGone;

// The mask drops the file type bits, so a directory compares equal to plain 0700. If stat fails,
// the zeroed struct yields mode 0 after the failed check.
mode_t Mode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Runs the queue until the model arrives (or 30 s pass).
std::optional<VokCenterTool::PrivacyResponseModel> Pump(VelmoraConnector::QueueExecutor& queue,
                                                        std::optional<VokCenterTool::PrivacyResponseModel>& model) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    // The callback fills the caller's optional, which is taken by reference so that this loop sees
    // the change. On timeout the returned optional is still empty, and the caller's ASSERT_TRUE
    // reports it.
    while (!model && Clock::now() < deadline) {
        queue.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return model;
}

TEST(LocalBackendTest, ServesTheHelpCentreAndPrivacyRequestsThenLeavesNothingBehind) {
    // A descriptor the host left inheritable must not reach the server.
    IntegrationTests::TempDirectory dir;
    const auto marker = dir.Path() / "inheritable";
    // Opened without O_CLOEXEC, so it would survive an exec unless the launch closes it. It has to
    // stay open until the backend has been constructed.
    const int inheritable = open(marker.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(inheritable, 0);
    auto backend = std::make_unique<LocalBackend>(Launch());
    close(inheritable);
    const auto folder = backend->Folder();
    const pid_t pid = backend->Pid();
    ASSERT_GT(backend->Port(), 0);
    int descriptors = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code ec;
        // A descriptor may vanish between listing and reading. The error_code overload then
        // returns an empty path instead of throwing, and that differs from the marker.
        EXPECT_NE(std::filesystem::read_symlink(fd.path(), ec), marker);
        ++descriptors;
    }
    // Without a minimum count, an empty listing would let the loop above pass without having
    // checked anything.
    EXPECT_GE(descriptors, 3);
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(folder / "dev-config.json"), 0600u);
    EXPECT_EQ(backend->ClientConfig().apiUrl, "https://127.0.0.1:" + std::to_string(backend->Port()) + "/");

    // Two runs never share their secrets.
    {
        // Runs beside the first backend, so the two folders and key sets exist at the same time;
        // the end of the block destroys it.
        LocalBackend other(Launch());
        EXPECT_NE(other.ClientConfig().sharedKeyHex, backend->ClientConfig().sharedKeyHex);
        EXPECT_NE(other.ClientConfig().signingSalt, backend->ClientConfig().signingSalt);
        EXPECT_NE(other.Folder(), folder);
    }

    // The help centre over HTTPS, trusting only the run's CA.
    httplib::SSLClient client("127.0.0.1", backend->Port());
    client.set_ca_cert_path(backend->CaFile().c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(std::chrono::seconds(5));
    auto categories = client.Get("/api/v2/help_center/en-us/categories.json");
    ASSERT_TRUE(categories) << httplib::to_string(categories.error());
    ASSERT_EQ(categories->status, 200);
    EXPECT_FALSE(nlohmann::json::parse(categories->body).at("categories").empty());

    // An export and its status through the connector, the centre's way; the export is queued
    // before the login is answered and waits for it.
    CentreDemo::DemoConnector connector(backend->ClientConfig(), std::nullopt);
    std::optional<std::string> loginFailure;
    bool loggedIn = false;
    // The lambda captures locals by reference, so they must outlive the pumping below.
    connector.BeginLogIn([&](std::optional<std::string> failure, bool registered) {
        loggedIn = true;
        loginFailure = failure;
        EXPECT_TRUE(registered);
    });
    VokCenterTool::PrivacyMethods privacy(connector.Queue());
    std::optional<VokCenterTool::PrivacyResponseModel> exported;
    privacy.RequestDataDump("me@example.test", [&](const auto& model) { exported = model; });
    ASSERT_TRUE(Pump(*connector.Queue(), exported));
    // The export was queued first, so its answer alone does not show that the login callback ran;
    // this flag does.
    EXPECT_TRUE(loggedIn);
    EXPECT_FALSE(loginFailure) << *loginFailure;
    ASSERT_TRUE(exported->Success()) << exported->ErrorMessage().value_or("");
    std::optional<VokCenterTool::PrivacyResponseModel> status;
    privacy.GetPrivacyRequestStatus([&](const auto& model) { status = model; });
    ASSERT_TRUE(Pump(*connector.Queue(), status));
    ASSERT_TRUE(status->HasDataDumpStatus()) << status->ErrorMessage().value_or("");
    EXPECT_EQ(status->DataDumpStatus()->email.value_or(""), "me@example.test");

    backend->Stop();
    // No waiting time is given here, so Stop() must not return before the process has ended.
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_FALSE(std::filesystem::exists(folder));
    backend->Stop();  // twice is harmless
    backend.reset();
}

TEST(LocalBackendTest, AServerThatCannotStartGivesAnErrorAtOnce) {
    // Makes certificates like dev-server, then says nothing.
    IntegrationTests::TempDirectory dir;
    const auto silent = dir.Path() / "silent-server";
    {
        // The script hands certificate calls to the real binary with the same arguments, so the
        // launch gets past that step and stalls at the port report. Using exec makes sleep take
        // over the shell's process, so no extra child is left when it is killed. The block closes
        // the stream, which puts the full script on disk before it runs.
        std::ofstream script(silent);
        script << "#!/bin/sh\nif [ \"$1\" = --make-cert ]; then exec " << DevServerBinary().string()
               << " \"$@\"; fi\nexec sleep 30\n";
    }
    std::filesystem::permissions(silent, std::filesystem::perms::owner_all);

    // keepsLog says whether the error must name a log file. It is false for the missing binary and
    // true for the cases where a program was started.
    struct Case {
        const char* name;
        std::filesystem::path binary;
        std::vector<std::string> extra;
        const char* expected;
        bool keepsLog;
        std::chrono::milliseconds timeout{20000};
    };
    const Case cases[] = {
        {"missing binary", "/nonexistent/dev-server", {}, "not found at /nonexistent/dev-server", false},
        {"bad argument", DevServerBinary(), {"--no-such-option"}, "exited (status", true},
        {"not a server", "/bin/true", {}, "exited (status 0) before it reported its port", true},
        {"silent server", silent, {}, "did not report its port within 0.5 s", true, std::chrono::milliseconds(500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = Launch();
        options.DevServer = c.binary;
        options.ExtraArguments = c.extra;
        options.StartTimeout = c.timeout;
        const auto started = Clock::now();
        try {
            LocalBackend backend(options);
            // Reached when the constructor returns, which is a failure in each of these cases.
            ADD_FAILURE() << "started";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            const auto logAt = message.find("its log: ");
            EXPECT_EQ(logAt != std::string::npos, c.keepsLog) << message;
            if (logAt != std::string::npos) {
                // The marker "its log: " is 9 characters long, and the path runs from there to the
                // end of the line. With the marker at 20 and the newline at 60, the path starts at
                // 29 and has 60 - 20 - 9 = 31 characters. If no newline follows, the count is huge
                // and substr stops at the end of the message.
                const std::filesystem::path log = message.substr(logAt + 9, message.find('\n', logAt) - logAt - 9);
                EXPECT_EQ(log.filename(), "dev-server.log");
                // Only the log is kept: the key and the secrets are gone.
                EXPECT_TRUE(std::filesystem::exists(log));
                EXPECT_FALSE(std::filesystem::exists(log.parent_path() / "dev-config.json"));
                EXPECT_FALSE(std::filesystem::exists(log.parent_path() / "server-key.pem"));
                std::filesystem::remove_all(log.parent_path());
            }
        }
        // The limit is below the default 20 s timeout, so a program that exits must be noticed by
        // its exit and not by waiting the timeout out.
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
    }
}

TEST(LocalBackendTest, AKilledHostTakesItsServerAlongAndTheNextStartRemovesItsFolder) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t host = fork();
    ASSERT_GE(host, 0);
    if (host == 0) {
        close(pipeFds[0]);
        try {
            LocalBackend backend(Launch());
            const pid_t server = backend.Pid();
            const std::string folder = backend.Folder().string();
            // The pid goes first as raw bytes of fixed size, then the path, which needs no length
            // because it is the last thing sent. The reader relies on this order.
            if (write(pipeFds[1], &server, sizeof server) != sizeof server) _exit(2);
            if (write(pipeFds[1], folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) _exit(2);
            // Leaving this scope would run the backend's destructor, and the test needs a host
            // that dies without any cleanup.
            pause();  // until the SIGKILL below
        } catch (...) {}
        _exit(1);
    }
    // While the parent holds its own write end, a read could never report end of file if the host
    // died early.
    close(pipeFds[1]);
    pid_t server = -1;
    // Takes exactly the bytes of the pid and leaves the path in the pipe for the next read.
    const bool reported = read(pipeFds[0], &server, sizeof server) == sizeof server;
    char folder[4096] = {};
    const ssize_t folderLength = reported ? read(pipeFds[0], folder, sizeof folder - 1) : 0;
    close(pipeFds[0]);
    // The host is killed and reaped before the first assertion, so a failed check cannot leave it
    // paused forever.
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    ASSERT_TRUE(reported);
    // The server's death follows the host's with some delay, hence the allowance.
    EXPECT_TRUE(GoneWithin(server, std::chrono::seconds(5)));
    // A killed host cannot remove its folder (its key and secrets): the next start does.
    ASSERT_GT(folderLength, 0);
    const std::filesystem::path abandoned(std::string(folder, static_cast<std::size_t>(folderLength)));
    // Shows that the folder really was left behind; otherwise its absence after the next start
    // would prove nothing.
    EXPECT_TRUE(std::filesystem::exists(abandoned / "server-key.pem"));
    { LocalBackend next(Launch()); }
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    // Cleans up when the check above failed; removing a path that does not exist does nothing.
    std::filesystem::remove_all(abandoned);
}

}  // namespace

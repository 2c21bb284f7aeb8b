// dev-server against hostile and slow clients, and against files planted beside it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A client that completes the TLS handshake from `source` (any 127.x.y.z address), then sends
// a request's header lines one at a time with a pause between them, as a slow-loris would.
class SlowClient {
public:
    SlowClient(const std::string& source, int port, std::chrono::milliseconds pause) {
        thread_ = std::thread([=, this] { Run(source, port, pause); });
    }
    ~SlowClient() {
        stop_ = true;
        thread_.join();
    }
    bool Connected() const { return connected_; }
    bool CutOff() const { return cutOff_; }

private:
    void Run(const std::string& source, int port, std::chrono::milliseconds pause) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd);
            return;
        }
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        if (SSL_connect(ssl) == 1) {
            connected_ = true;
            timeval wait{0, 200000};  // reads below only watch for the server closing
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            const std::string start = "POST /user/autoRegister HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            bool open = SSL_write(ssl, start.data(), static_cast<int>(start.size())) > 0;
            for (int line = 0; open && !stop_; ++line) {
                const auto until = Clock::now() + pause;
                while (!stop_ && Clock::now() < until) {
                    char byte = 0;
                    const int got = SSL_read(ssl, &byte, 1);  // times out after 200 ms while the server waits
                    if (got == 0 || (got < 0 && SSL_get_error(ssl, got) != SSL_ERROR_WANT_READ &&
                                     SSL_get_error(ssl, got) != SSL_ERROR_SYSCALL)) {
                        open = false;
                        break;
                    }
                    if (got < 0 && SSL_get_error(ssl, got) == SSL_ERROR_SYSCALL && errno != EAGAIN) {
                        open = false;
                        break;
                    }
                }
                const std::string header = "X-Slow-" + std::to_string(line) + ": 1\r\n";
                if (open && !stop_) open = SSL_write(ssl, header.data(), static_cast<int>(header.size())) > 0;
            }
            cutOff_ = !open;
        }
        SSL_free(ssl);
        SSL_CTX_free(context);
        ::close(fd);
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> cutOff_{false};
    std::thread thread_;
};

class DevServerHardening : public testing::Test {
protected:
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

    // One registration as a normal client makes it; returns how long it took (or a minute).
    std::chrono::milliseconds TimedRegistration() {
        const auto started = Clock::now();
        auto request = WireClient::Common(7, "1.0.0");
        request["user"] = {{"deviceId", nullptr}};
        request["acceptedTerms"] = false;
        const auto reply = backend.Wire().Send("user/autoRegister", request);
        EXPECT_EQ(reply.Status, 200);
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    }

    TestBackend backend;
};

// 40 slow clients, more than the workers the HTTP library has by default: a normal request is
// still answered at once, and each slow one is cut off at its request deadline.
TEST_F(DevServerHardening, SlowClientsNeitherHoldUpOthersNorStayForever) {
    backend.Start({"--request-timeout", "2"});
    struct Crowd {
        const char* name;
        std::function<std::string(int)> source;
        bool allLetIn;  // one peer may hold only 32 connections at once
    };
    const std::vector<Crowd> crowds = {
        {"one peer", [](int) { return std::string("127.0.0.2"); }, false},
        {"forty peers", [](int i) { return "127.0.1." + std::to_string(i + 1); }, true},
    };
    for (const auto& crowd : crowds) {
        SCOPED_TRACE(crowd.name);
        std::vector<std::unique_ptr<SlowClient>> slow;
        for (int i = 0; i < 40; ++i) {
            slow.push_back(std::make_unique<SlowClient>(crowd.source(i), backend.Server().Port(),
                                                        std::chrono::milliseconds(1500)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_LT(TimedRegistration(), std::chrono::milliseconds(700));
        std::this_thread::sleep_for(std::chrono::milliseconds(6000));
        int connected = 0, cutOff = 0;
        for (const auto& client : slow) {
            connected += client->Connected() ? 1 : 0;
            cutOff += client->CutOff() ? 1 : 0;
        }
        if (crowd.allLetIn) {
            EXPECT_EQ(connected, 40);
        } else {
            EXPECT_LT(connected, 40);
        }
        EXPECT_EQ(cutOff, connected);
    }
}

// The 1 MiB limit holds for a chunked body: it is refused early, not read whole.
TEST_F(DevServerHardening, ChunkedBodiesPastTheLimitAreRefusedEarly) {
    backend.Start();
    httplib::SSLClient client("127.0.0.1", backend.Server().Port());
    client.set_ca_cert_path(backend.CaFile().string());
    client.enable_server_certificate_verification(true);
    const std::string block(64 * 1024, 'x');
    std::size_t provided = 0;
    constexpr std::size_t Offered = std::size_t(400) << 20;
    auto result = client.Post(
        "/user/autoRegister",
        [&](std::size_t, httplib::DataSink& sink) {
            if (provided >= Offered) {
                sink.done();
                return true;
            }
            provided += block.size();
            return sink.write(block.data(), block.size());
        },
        "application/octet-stream");
    if (result) {
        EXPECT_EQ(result->status, 413);
    }
    EXPECT_LT(provided, std::size_t(64) << 20);
    // The server is still there for others.
    EXPECT_LT(TimedRegistration(), std::chrono::milliseconds(2000));
}

// A byte that is not UTF-8 in an unknown URI is echoed in the refusal: the answer is still the
// protocol's encrypted error (it used to be an empty 500 carrying the library's exception text).
TEST_F(DevServerHardening, AnUnknownUriWithABrokenByteGetsTheProtocolsError) {
    backend.Start();
    const auto reply = backend.Wire().Send("game/common/unkn\xff", WireClient::Common(7, "1.0.0"));
    EXPECT_EQ(reply.Status, 500);
    ASSERT_TRUE(reply.Body.is_object()) << reply.RawBody.size() << " bytes that do not decrypt";
    EXPECT_EQ(reply.Body["message"], "unknown request");
}

TEST_F(DevServerHardening, DatabaseFilesAreTheOwnersAlone) {
    backend.Start();
    TimedRegistration();
    for (const char* name : {"state.db", "state.db-wal", "state.db-shm"}) {
        const fs::path file = backend.Dir() / name;
        ASSERT_TRUE(fs::exists(file)) << name;
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
}

TEST_F(DevServerHardening, MakeCertRefusesALinkPlantedWhereTheKeyGoes) {
    const fs::path dir = backend.Dir() / "planted";
    fs::create_directories(dir);
    const fs::path target = backend.Dir() / "victim.txt";
    std::ofstream(target) << "untouched";
    fs::create_symlink(target, dir / "server-key.pem");
    const auto result =
        ChildProcess::Run({DevServerProcess::Binary().string(), "--make-cert", dir.string()}, std::chrono::seconds(20));
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_NE(result.Err.find("symbolic link"), std::string::npos) << result.Err;
    std::ifstream read(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), {}), "untouched");

    const fs::path fresh = backend.Dir() / "fresh";
    DevServerProcess::MakeCertificates(fresh);
    EXPECT_EQ(fs::status(fresh / "server-key.pem").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace IntegrationTests

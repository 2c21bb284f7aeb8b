/*
 * Runs the libcurl transport against real loopback servers, over plain HTTP and over TLS, and
 * checks what arrives on both sides. Each test starts a server in Running, sends through an
 * executor and polls the response until it is done before reading its result. Transport failures
 * are expected in the response's error state, while HTTP error statuses count as ordinary answers.
 * The macro has to be set before httplib.h is included, since that header declares its TLS server
 * only when it is defined.
 */
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "connector/transport/HttpExecutorFactory.h"
#include "connector/transport/WebRequestHttpExecutor.h"
#include "connector/transport/WebRequestHttpResponse.h"
#include "tests/connector/support/TempDir.h"

namespace {
using namespace VelmoraConnector;
using Clock = std::chrono::steady_clock;

// Polls like a frame loop would, with a bound so a broken transfer cannot hang the test.
bool PollUntilDone(HttpResponse& response, std::chrono::seconds limit = std::chrono::seconds(10)) {
    // A steady clock keeps the bound right even if the system time is changed during the wait.
    const auto deadline = Clock::now() + limit;
    while (!response.Done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A loopback server on a free port, run on its own thread.
template <class Server>
class Running {
public:
    // Binding comes first so that the port is known before the thread serves. Waiting until the
    // server runs means that callers can connect at once and that the destructor's stop meets a
    // running server.
    explicit Running(std::unique_ptr<Server> server) : server_(std::move(server)) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Running() {
        // Stopping makes the listen call return; without it the join would wait forever.
        server_->stop();
        thread_.join();
    }
    Server& operator*() { return *server_; }
    int Port() const { return port_; }

private:
    // The thread's lambda uses this object's address, so a Running must stay where it was built.
    std::unique_ptr<Server> server_;
    int port_ = 0;
    std::thread thread_;
};

// Written on a server thread and read by the test under the same lock. The map ignores case in
// header names, as HTTP does.
struct Seen {
    std::mutex lock;
    std::string method;
    std::string body;
    std::multimap<std::string, std::string, httplib::detail::ci> headers;
};

// The handlers keep a reference to seen, so it must outlive the server; the tests declare it
// before Running for that reason.
void Handlers(httplib::Server& server, Seen& seen) {
    server.Post("/echo", [&seen](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard guard(seen.lock);
            seen.method = request.method;
            seen.body = request.body;
            seen.headers = {request.headers.begin(), request.headers.end()};
        }
        response.status = 201;
        response.set_header("ETag", "\"v1\"");
        response.set_content(std::string("answer\0bytes", 12), "application/octet-stream");
    });
    server.Post("/slow", [](const httplib::Request&, httplib::Response& response) {
        // The delay is twice the 200 ms that the test below allows for Request to return, so a
        // blocking call would show.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        response.status = 500;
        response.set_content("late", "text/plain");
    });
}

TEST(Transport, PostsTheBodyAndHeadersAsGivenAndReadsTheAnswer) {
    Seen seen;
    auto server = std::make_unique<httplib::Server>();
    Handlers(*server, seen);
    Running<httplib::Server> running(std::move(server));

    WebRequestHttpExecutor executor;
    // Zero bytes at the start and in the middle would expose any handling of the body as a C
    // string.
    const Bytes body = {0x00, 0xff, 0x10, 0x00, 0x7f};
    auto response = executor.Request("http://127.0.0.1:" + std::to_string(running.Port()) + "/echo", body,
                                     {{"Content-Type", "application/json"}, {"payload-session", "00FF"}});
    ASSERT_TRUE(PollUntilDone(*response));
    EXPECT_FALSE(response->Error());
    EXPECT_EQ(response->Status(), 201);
    EXPECT_EQ(std::string(response->Body().begin(), response->Body().end()), std::string("answer\0bytes", 12));
    auto* web = dynamic_cast<WebRequestHttpResponse*>(response.get());
    // Stops the test here if the response is of another type, before the pointer is used.
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->GetHeader("etag"), "\"v1\"");
    // A missing header is told apart from one with an empty value.
    EXPECT_EQ(web->GetHeader("X-Missing"), std::nullopt);

    std::lock_guard guard(seen.lock);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, std::string(body.begin(), body.end()));
    EXPECT_EQ(seen.headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(seen.headers.find("payload-session")->second, "00FF");
    // libcurl can add this header to a post by itself; only the caller's choice of headers should
    // go out.
    EXPECT_EQ(seen.headers.count("Expect"), 0u);
}

TEST(Transport, RequestReturnsAtOnceAndAnHttpErrorStatusIsNoTransportError) {
    Seen seen;
    auto server = std::make_unique<httplib::Server>();
    Handlers(*server, seen);
    Running<httplib::Server> running(std::move(server));

    auto executor = HttpExecutorFactory::Create();
    const auto started = Clock::now();
    auto response = executor->Request("http://127.0.0.1:" + std::to_string(running.Port()) + "/slow", {}, {});
    // The first poll is inside the measured time, so neither Request nor Done may wait for the
    // answer.
    const bool doneAtOnce = response->Done();
    const auto spent = Clock::now() - started;
    EXPECT_FALSE(doneAtOnce);
    EXPECT_LT(spent, std::chrono::milliseconds(200));
    ASSERT_TRUE(PollUntilDone(*response));
    // The server did answer, so 500 is a status for the caller to judge and not a failed transfer.
    EXPECT_FALSE(response->Error());
    EXPECT_EQ(response->Status(), 500);
}

TEST(Transport, RefusedConnectionIsATransportError) {
    // A port that was free a moment ago and has no listener now.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind picks a free one and getsockname reports it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);

    WebRequestHttpExecutor executor;
    auto response = executor.Request("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", {1}, {});
    ASSERT_TRUE(PollUntilDone(*response));
    EXPECT_TRUE(response->Error());
    EXPECT_FALSE(response->ErrorMessage().empty());
    // No answer ever came, so the status keeps the value 0.
    EXPECT_EQ(response->Status(), 0);
}

// The refusal arrives through the response like any other failure, so callers need no separate
// exception path for a bad address.
TEST(Transport, UnsupportedSchemeIsRefused) {
    WebRequestHttpExecutor executor;
    auto response = executor.Request("file:///etc/passwd", {}, {});
    ASSERT_TRUE(PollUntilDone(*response));
    EXPECT_TRUE(response->Error());
    EXPECT_TRUE(response->Body().empty());
}

// A hostile server's answer, endless or merely huge, ends as a transport failure at the
// cap instead of filling the memory.
TEST(Transport, AnAnswerPastTheCapIsATransportError) {
    auto server = std::make_unique<httplib::Server>();
    // Captured by reference in the handlers, so it has to outlive the running server, which is
    // declared after it and destroyed first.
    const std::string block(64 * 1024, 'x');
    server->Post("/endless", [&block](const httplib::Request&, httplib::Response& response) {
        // Chunked, so no length is announced: the cap can act only by counting what arrives.
        // Sixteen blocks of 65536 bytes reach 1048576 exactly, and the next one passes it.
        response.set_chunked_content_provider("application/octet-stream", [&block](size_t, httplib::DataSink& sink) {
            return sink.write(block.data(), block.size());
        });
    });
    server->Post("/announced", [&block](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(
            std::size_t(1) << 30, "application/octet-stream",
            [&block](size_t, size_t, httplib::DataSink& sink) { return sink.write(block.data(), block.size()); });
    });
    server->Post("/fits", [](const httplib::Request&, httplib::Response& response) {
        // Exactly as large as the cap, which must still be accepted: the limit is inclusive.
        response.set_content(std::string(1 << 20, 'y'), "application/octet-stream");
    });
    Running<httplib::Server> running(std::move(server));

    HttpTransportOptions options;
    options.maxAnswerBytes = 1 << 20;
    WebRequestHttpExecutor executor(options);
    const std::string base = "http://127.0.0.1:" + std::to_string(running.Port());
    for (const char* path : {"/endless", "/announced"}) {
        SCOPED_TRACE(path);
        const auto started = Clock::now();
        auto response = executor.Request(base + path, {}, {});
        ASSERT_TRUE(PollUntilDone(*response));
        // The time bound shows that the transfer was cut off and not read to its end.
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
        EXPECT_TRUE(response->Error());
        EXPECT_EQ(response->ErrorMessage(), "the answer is larger than the limit of 1048576 bytes");
        // The part received before the cap is not handed to the caller.
        EXPECT_TRUE(response->Body().empty());
    }
    auto fits = executor.Request(base + "/fits", {}, {});
    ASSERT_TRUE(PollUntilDone(*fits));
    EXPECT_FALSE(fits->Error()) << fits->ErrorMessage();
    EXPECT_EQ(fits->Body().size(), std::size_t(1) << 20);
    // Pins the default cap at 64 MiB, or 67108864 bytes.
    EXPECT_EQ(HttpTransportOptions().maxAnswerBytes, std::size_t(64) << 20);
}

class Tls : public testing::Test {
protected:
    // Making a key is slow, so one certificate serves the whole suite. It needs the openssl
    // program on the path. The certificate is self-signed, so it can act as its own authority when
    // a test passes it as the CA file.
    static void SetUpTestSuite() {
        dir_ = new ConnectorTests::TempDir();
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            (*dir_ / "key.pem") + "' -out '" + (*dir_ / "cert.pem") + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a test certificate";
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Cert() { return *dir_ / "cert.pem"; }
    static std::string Key() { return *dir_ / "key.pem"; }

    // Returned by pointer because the server's thread holds the address of the Running object.
    std::unique_ptr<Running<httplib::SSLServer>> Start() {
        auto server = std::make_unique<httplib::SSLServer>(Cert().c_str(), Key().c_str());
        server->Post("/", [](const httplib::Request& request, httplib::Response& response) {
            // The prefix shows that the answer came from this handler, and the rest that the body
            // survived the trip.
            response.set_content("tls:" + request.body, "text/plain");
        });
        return std::make_unique<Running<httplib::SSLServer>>(std::move(server));
    }

    // A pointer, so the folder exists only between the suite's setup and teardown; Cert and Key
    // may be used only in that time.
    static ConnectorTests::TempDir* dir_;
};
ConnectorTests::TempDir* Tls::dir_ = nullptr;

TEST_F(Tls, TrustsTheGivenCaFile) {
    auto server = Start();
    HttpTransportOptions options;
    options.caFile = Cert();
    WebRequestHttpExecutor executor(options);
    auto response = executor.Request("https://127.0.0.1:" + std::to_string(server->Port()) + "/", {'h', 'i'}, {});
    ASSERT_TRUE(PollUntilDone(*response));
    EXPECT_FALSE(response->Error()) << response->ErrorMessage();
    EXPECT_EQ(response->Status(), 200);
    EXPECT_EQ(std::string(response->Body().begin(), response->Body().end()), "tls:hi");
}

// Same server and certificate as in the test above; only the CA file is left out, so trust is the
// only thing that differs.
TEST_F(Tls, RefusesAServerItDoesNotTrust) {
    auto server = Start();
    WebRequestHttpExecutor executor;  // system authorities only
    auto response = executor.Request("https://127.0.0.1:" + std::to_string(server->Port()) + "/", {'h', 'i'}, {});
    ASSERT_TRUE(PollUntilDone(*response));
    EXPECT_TRUE(response->Error());
    // The reason reaches the caller: the certificate problem, not just "failed".
    EXPECT_NE(response->ErrorMessage().find("certificate"), std::string::npos) << response->ErrorMessage();
}

TEST_F(Tls, RefusesACertificateForAnotherHostName) {
    auto server = Start();
    HttpTransportOptions options;
    // The certificate itself is trusted here, which leaves the host name as the reason to refuse.
    options.caFile = Cert();
    WebRequestHttpExecutor executor(options);
    // The certificate names 127.0.0.1 only.
    auto response = executor.Request("https://localhost:" + std::to_string(server->Port()) + "/", {'h', 'i'}, {});
    ASSERT_TRUE(PollUntilDone(*response));
    EXPECT_TRUE(response->Error());
}

}  // namespace

/*
 * Runs an HTTPS server on a thread of its own, so that a test can give real clients any answer it
 * likes. The constructor makes the certificate files, loads them, binds a port and returns once
 * the server is listening; the destructor ends held requests and joins the thread. Handler calls
 * run on the server's threads, which is why the counter and the stop flag are atomic.
 */
#include "tests/integration/support/HelpDeskStandIn.h"

#include <chrono>
#include <stdexcept>

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include "tests/integration/support/DevServerProcess.h"

namespace IntegrationTests {

HelpDeskStandIn::HelpDeskStandIn(Handler handler) {
    DevServerProcess::MakeCertificates(dir_.Path());
    server_ = std::make_unique<httplib::SSLServer>((dir_.Path() / "server.pem").c_str(),
                                                   (dir_.Path() / "server-key.pem").c_str());
    if (!server_->is_valid()) throw std::runtime_error("the help desk stand-in cannot load its certificate");
    server_->Get(".*", [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        handler(req, res, *this);
    });
    // Binding before the thread starts means port_ is final by the time anyone can ask for Base().
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the help desk stand-in cannot bind a port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HelpDeskStandIn::~HelpDeskStandIn() {
    // Set before stop() and join(): a handler inside HoldUntilStopped() would otherwise keep the
    // server's thread busy until its time limit.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

void HelpDeskStandIn::HoldUntilStopped() const {
    // Bounded, so a test that forgets its stand-in still ends.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace IntegrationTests

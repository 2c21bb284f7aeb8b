#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/integration/support/TempDirectory.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace IntegrationTests {

// A help desk of the test's own making on a free 127.0.0.1 port, over HTTPS with a certificate
// made for the run: every GET goes to one handler, which may answer slowly, hold the connection
// or send what no honest help desk would.
class HelpDeskStandIn {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, HelpDeskStandIn&)>;

    explicit HelpDeskStandIn(Handler handler);
    ~HelpDeskStandIn();
    HelpDeskStandIn(const HelpDeskStandIn&) = delete;
    HelpDeskStandIn& operator=(const HelpDeskStandIn&) = delete;

    std::string Base() const { return "https://127.0.0.1:" + std::to_string(port_); }
    std::filesystem::path CaFile() const { return dir_.Path() / "ca.pem"; }
    // GETs that reached the handler so far.
    int Requests() const { return requests_.load(); }
    // For a handler: waits until the stand-in is being destroyed (a held connection).
    void HoldUntilStopped() const;

private:
    TempDirectory dir_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace IntegrationTests

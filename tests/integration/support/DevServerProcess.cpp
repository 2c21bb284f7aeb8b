/*
 * Launches the dev-server binary as a child process, learns its port from the first line it prints
 * and reads its statistics over HTTPS on loopback. The constructor returns only after that line
 * has arrived, so a constructed object has a known port. Stop() notes that it ran, which keeps the
 * destructor from stopping the process a second time.
 */
#include "tests/integration/support/DevServerProcess.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <httplib.h>
#include <signal.h>

namespace IntegrationTests {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::filesystem::path DevServerProcess::Binary() {
    return std::filesystem::path(BIN_DIR) / "dev-server";
}

void DevServerProcess::MakeCertificates(const std::filesystem::path& directory) {
    auto result = ChildProcess::Run({Binary().string(), "--make-cert", directory.string()}, std::chrono::seconds(20));
    if (result.ExitCode != 0) throw std::runtime_error("dev-server --make-cert failed: " + result.Err);
}

DevServerProcess::DevServerProcess(const Launch& launch) : logFile_(launch.LogFile) {
    // Port 0 lets the system pick a free port, so several servers can run side by side; the real
    // number is known only from the line read below.
    std::vector<std::string> argv = {Binary().string(),
                                     "--port",
                                     "0",
                                     "--cert",
                                     (launch.CertificateDirectory / "server.pem").string(),
                                     "--key",
                                     (launch.CertificateDirectory / "server-key.pem").string(),
                                     "--config",
                                     launch.ConfigFile.string(),
                                     "--db",
                                     launch.DatabaseFile.string()};
    argv.insert(argv.end(), launch.ExtraArguments.begin(), launch.ExtraArguments.end());
    process_ = std::make_unique<ChildProcess>(argv, launch.LogFile);

    const auto line = process_->ReadLine(std::chrono::seconds(15));
    const std::string prefix = "listening on https://127.0.0.1:";
    // The prefix test must come before `back()`, which is undefined on an empty string.
    if (!line || line->rfind(prefix, 0) != 0 || line->back() != '/') {
        throw std::runtime_error("dev-server did not report its port; log: " + ReadFile(logFile_));
    }
    // For a line ending in ":43817/" the text after the prefix is "43817/"; std::stoi stops at the
    // slash and gives 43817.
    port_ = std::stoi(line->substr(prefix.size()));
}

DevServerProcess::~DevServerProcess() {
    if (!stopped_) Stop();
}

std::string DevServerProcess::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/";
}

// Throws when no answer comes, which includes a certificate that does not verify against `caFile`,
// and on a status other than 200. A body that is not JSON throws from parse().
nlohmann::json DevServerProcess::Stats(const std::filesystem::path& caFile) const {
    httplib::SSLClient client("127.0.0.1", port_);
    client.set_ca_cert_path(caFile.c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(10));
    auto response = client.Get("/dev/stats");
    if (!response || response->status != 200) throw std::runtime_error("cannot read /dev/stats");
    return nlohmann::json::parse(response->body);
}

int DevServerProcess::Stop() {
    stopped_ = true;
    process_->Signal(SIGTERM);
    // The server has 10 seconds to exit by itself after SIGTERM. SIGKILL cannot be caught, so the
    // second wait should be short; -1 means that even then no exit code was obtained.
    if (auto code = process_->Wait(std::chrono::seconds(10))) return *code;
    process_->Signal(SIGKILL);
    return process_->Wait(std::chrono::seconds(10)).value_or(-1);
}

}  // namespace IntegrationTests

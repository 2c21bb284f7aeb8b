#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/support/ChildProcess.h"

namespace IntegrationTests {

// One dev-server run on a free loopback port, stopped by the destructor.
class DevServerProcess {
public:
    struct Launch {
        std::filesystem::path CertificateDirectory;  // holds server.pem and server-key.pem
        std::filesystem::path ConfigFile;
        std::filesystem::path DatabaseFile;
        std::filesystem::path LogFile;
        std::vector<std::string> ExtraArguments;  // faults, delays, force upgrade
    };

    explicit DevServerProcess(const Launch& launch);
    ~DevServerProcess();

    int Port() const { return port_; }
    std::string BaseUrl() const;  // "https://127.0.0.1:PORT/"
    // GET /dev/stats over HTTPS, trusting `caFile`.
    nlohmann::json Stats(const std::filesystem::path& caFile) const;
    // Stops with SIGTERM and returns the exit code (SIGKILL after a grace period).
    int Stop();

    static std::filesystem::path Binary();
    // Runs "dev-server --make-cert DIR".
    static void MakeCertificates(const std::filesystem::path& directory);

private:
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
    bool stopped_ = false;
    std::filesystem::path logFile_;
};

}  // namespace IntegrationTests

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "apps/centre-demo/SpawnedProcess.h"
#include "connector/ConnectorConfig.h"

namespace CentreDemo {

// A dev-server of the demo's own on loopback, for a machine without a network: a private
// folder (mode 0700) with a certificate and a config whose secrets are made for this run,
// the server started in it on a free port, stopped and the folder removed by Stop or the
// destructor. The server dies with the demo even when the demo is killed.
class LocalBackend {
public:
    struct Options {
        std::filesystem::path DevServer;  // empty: "dev-server" next to this executable
        std::chrono::milliseconds StartTimeout{20000};
        std::chrono::milliseconds StopGrace{3000};
        std::vector<std::string> ExtraArguments;  // passed on to the server
        std::function<bool()> Cancelled;          // polled while waiting for the server
    };

    // Throws std::runtime_error with a message for the user when the server cannot be started;
    // nothing is left running then. When the server started but did not report its port, only
    // its log is kept, and the message names it.
    explicit LocalBackend(const Options& options);
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // Stops the server (SIGTERM, SIGKILL after the grace period), waits for it and removes
    // the folder. Safe to call more than once.
    void Stop();

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path CaFile() const { return folder_ / "ca.pem"; }
    // "https://127.0.0.1:PORT", the help desk's base.
    std::string HelpDeskBase() const;
    // The connector's settings for this server: the run's secrets, apiUrl on its port.
    const VelmoraConnector::ConnectorConfig& ClientConfig() const { return client_; }
    // Milliseconds from the start to the server's port line (certificate making included).
    std::int64_t StartMilliseconds() const { return startMs_; }

    // The dev-server binary beside the running executable (/proc/self/exe).
    static std::filesystem::path DevServerNextToSelf();

private:
    void Start(const Options& options);
    void RemoveFolderKeeping(const std::filesystem::path& keep);

    std::filesystem::path folder_;
    std::unique_ptr<SpawnedProcess> server_;
    VelmoraConnector::ConnectorConfig client_;
    std::chrono::milliseconds stopGrace_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::int64_t startMs_ = 0;
};

}  // namespace CentreDemo

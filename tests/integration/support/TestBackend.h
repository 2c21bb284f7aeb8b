#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/support/DevServerProcess.h"
#include "tests/integration/support/TempDirectory.h"
#include "tests/integration/support/WireClient.h"

namespace IntegrationTests {

// A dev-server with its own temp folder, certificate and config for one test. Restarting keeps
// the database, so a test can check what survives.
class TestBackend {
public:
    // `overrides` replace members of the test config the server reads (and clients start from).
    explicit TestBackend(const nlohmann::json& overrides = nlohmann::json::object());

    void Start(const std::vector<std::string>& serverArguments = {});
    void Stop();

    DevServerProcess& Server() { return *server_; }
    const TempDirectory& Dir() const { return dir_; }
    std::filesystem::path CaFile() const { return dir_ / "certs/ca.pem"; }

    // The config a client uses against the running server (apiUrl filled in), with overrides.
    nlohmann::json ClientConfig(const nlohmann::json& overrides = nlohmann::json::object()) const;
    std::filesystem::path WriteClientConfig(const nlohmann::json& overrides = nlohmann::json::object(),
                                            const std::string& name = "client.json") const;
    WireClient Wire() const;
    nlohmann::json Stats() const { return server_->Stats(CaFile()); }
    // Times the server received `uri` (as it arrived on the wire).
    std::int64_t Received(const std::string& uri) const;

    static nlohmann::json TestConfig();

private:
    TempDirectory dir_;
    nlohmann::json serverConfig_;
    std::unique_ptr<DevServerProcess> server_;
    int starts_ = 0;
};

}  // namespace IntegrationTests

/*
 * Sets up the files a dev-server needs in a temporary folder and starts, restarts and queries the
 * server from there. One JSON config, the test defaults with overrides applied, is the source for
 * the server file, the client configs and the keys of the wire client, so all sides agree on them.
 * Start() must come before Wire(), Stats() or Received(), since these use the server object.
 */
#include "tests/integration/support/TestBackend.h"

#include <fstream>
#include <stdexcept>

namespace IntegrationTests {
namespace {

void WriteJson(const std::filesystem::path& path, const nlohmann::json& value) {
    std::ofstream out(path);
    out << value.dump(2);
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Turns each pair of hex digits into one byte. A last unpaired digit is dropped: "0A1" gives the
// single byte 10. A pair that does not start with a hex digit makes std::stoi throw.
std::vector<std::uint8_t> HexBytes(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Sets members one by one: unlike a merge patch, a null override stays as a null member.
void Apply(nlohmann::json& config, const nlohmann::json& overrides) {
    for (auto it = overrides.begin(); it != overrides.end(); ++it) config[it.key()] = it.value();
}

}  // namespace

nlohmann::json TestBackend::TestConfig() {
    // Test-only secrets; nothing real is ever written with them.
    return nlohmann::json{
        {"apiUrl", "https://127.0.0.1:1/"},
        {"applicationId", 7},
        {"sharedKeyHex", "00112233445566778899AABBCCDDEEFF"},
        {"fileStoreSaltHex", "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF"},
        {"encodePrefix", "itprefix"},
        {"signingSalt", "it0sig"},
        {"sessionFallback", "nosess"},
        {"userAgent", "integration-test"},
        {"caFile", nullptr},
        {"userId", 0},
        {"session", nullptr},
        {"version", "1.0.0"},
        {"platform", "desktop"},
        {"locale", "en-US"},
        {"deviceModel", "test-machine"},
        {"osVersion", "linux"},
        {"premium", false},
    };
}

TestBackend::TestBackend(const nlohmann::json& overrides) : serverConfig_(TestConfig()) {
    Apply(serverConfig_, overrides);
    // Set after the overrides, so the CA file is the one from this folder even if an override
    // names another.
    serverConfig_["caFile"] = CaFile().string();
    DevServerProcess::MakeCertificates(dir_ / "certs");
    WriteJson(dir_ / "server.json", serverConfig_);
}

void TestBackend::Start(const std::vector<std::string>& serverArguments) {
    // The old server has to be gone before the new one opens the same state.db. Evaluating
    // make_unique first and assigning afterwards would let both run for a while.
    server_.reset();
    // Numbers the log files from server-1.log, so a restart does not write to the log of the run
    // before it.
    ++starts_;
    server_ = std::make_unique<DevServerProcess>(
        DevServerProcess::Launch{dir_ / "certs", dir_ / "server.json", dir_ / "state.db",
                                 dir_ / ("server-" + std::to_string(starts_) + ".log"), serverArguments});
}

void TestBackend::Stop() {
    // The object is kept after the stop, so ClientConfig() still gives the old address and a
    // client can be pointed at a server that is down.
    if (server_) server_->Stop();
}

nlohmann::json TestBackend::ClientConfig(const nlohmann::json& overrides) const {
    nlohmann::json config = serverConfig_;
    // Overrides are applied after this, so a test can still replace `apiUrl`. Before the first
    // Start() the placeholder address of the config stays.
    if (server_) config["apiUrl"] = server_->BaseUrl();
    Apply(config, overrides);
    return config;
}

std::filesystem::path TestBackend::WriteClientConfig(const nlohmann::json& overrides, const std::string& name) const {
    const auto path = dir_ / name;
    WriteJson(path, ClientConfig(overrides));
    return path;
}

// The port is copied into the client, so a WireClient made before a restart keeps the old port and
// a new one is needed.
WireClient TestBackend::Wire() const {
    return WireClient(
        server_->Port(), CaFile(),
        {HexBytes(serverConfig_["sharedKeyHex"].get<std::string>()), serverConfig_["signingSalt"].get<std::string>(),
         serverConfig_["sessionFallback"].get<std::string>()});
}

std::int64_t TestBackend::Received(const std::string& uri) const {
    const auto stats = Stats();
    const auto& received = stats["received"];
    // A URI the server has not counted has no member, and operator[] on a const object must not be
    // given a missing key.
    return received.contains(uri) ? received[uri].get<std::int64_t>() : 0;
}

}  // namespace IntegrationTests

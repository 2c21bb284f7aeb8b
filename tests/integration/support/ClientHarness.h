#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "connector/ConnectorConfig.h"
#include "connector/queue/ManualClock.h"
#include "connector/queue/QueueExecutor.h"
#include "tests/integration/support/RecordingHttpExecutor.h"

namespace IntegrationTests {

// A host as a test plays it: the real QueueExecutor from the config file over the real
// libcurl transport (recorded), with a manual clock for the retry pauses.
class ClientHarness {
public:
    explicit ClientHarness(const std::filesystem::path& configFile,
                           const std::optional<std::filesystem::path>& storeDir = std::nullopt);

    VelmoraConnector::QueueExecutor& Queue() { return *queue_; }
    const VelmoraConnector::ConnectorConfig& Config() const { return config_; }
    RecordingHttpExecutor& Transport() { return *recorder_; }
    std::shared_ptr<VelmoraConnector::IPersistence> Store() const { return store_; }

    // One frame per call: the queue's clock moves by `frameSeconds`, then Update(). Frames run
    // until `done()` or until `realTimeout` of wall time; returns whether `done()` became true.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds realTimeout = std::chrono::seconds(20),
                   double frameSeconds = 1.0 / 60);
    // A fixed number of frames, for "nothing more happens" checks.
    void PumpFrames(int frames, double frameSeconds = 1.0 / 60);

    // Stored requests not answered yet.
    std::size_t StoredRequests() const;

private:
    VelmoraConnector::ConnectorConfig config_;
    std::shared_ptr<VelmoraConnector::ManualClock> clock_;
    std::shared_ptr<RecordingHttpExecutor> recorder_;
    std::shared_ptr<VelmoraConnector::IPersistence> store_;
    std::shared_ptr<VelmoraConnector::QueueExecutor> queue_;
};

}  // namespace IntegrationTests

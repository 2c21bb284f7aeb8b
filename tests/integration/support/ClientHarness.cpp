/*
 * Builds a client from a config file and drives it frame by frame. The queue sends through a
 * recorder wrapped around the real transport, and both share one manual clock, so recorded times
 * and retry pauses lie on the same time line. The pump methods advance that clock, while the
 * transfers themselves take real time.
 */
#include "tests/integration/support/ClientHarness.h"

#include <thread>

#include "connector/queue/internal/PersistedRequests.h"
#include "connector/transport/HttpExecutorFactory.h"

namespace IntegrationTests {

ClientHarness::ClientHarness(const std::filesystem::path& configFile,
                             const std::optional<std::filesystem::path>& storeDir)
    : config_(VelmoraConnector::ConnectorConfig::LoadFile(configFile.string())),
      clock_(std::make_shared<VelmoraConnector::ManualClock>()) {
    recorder_ = std::make_shared<RecordingHttpExecutor>(
        VelmoraConnector::HttpExecutorFactory::Create(config_.TransportOptions()), clock_);
    // Without a store directory `store_` stays null, the queue is created with a null store and
    // StoredRequests() returns 0.
    if (storeDir) store_ = config_.CreateFilePersistence(storeDir->string());
    queue_ = config_.CreateQueueExecutor(store_, recorder_);
    queue_->SetClock(clock_);
}

bool ClientHarness::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds realTimeout,
                              double frameSeconds) {
    // The limit is wall time because the manual clock cannot tell how long a transfer really
    // takes. `done()` is tested first, so a condition that already holds returns true without
    // running a frame.
    const auto deadline = std::chrono::steady_clock::now() + realTimeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        clock_->Advance(frameSeconds);
        queue_->Update();
        // A short real pause lets the transfer make progress between frames.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

void ClientHarness::PumpFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(frameSeconds);
        queue_->Update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

std::size_t ClientHarness::StoredRequests() const {
    if (!store_) return 0;
    auto stored =
        store_->Get<VelmoraConnector::PersistedRequests>(VelmoraConnector::QueueExecutor::PersistedRequestKey);
    return stored && stored->Requests ? stored->Requests->size() : 0;
}

}  // namespace IntegrationTests

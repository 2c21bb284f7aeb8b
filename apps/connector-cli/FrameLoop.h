#pragma once

#include <chrono>
#include <functional>

namespace VelmoraConnector {
class QueueExecutor;
}

namespace ConnectorCli {

// Drives the queue as a host's frame loop would: one Update() per frame, about 60 a second.
class FrameLoop {
public:
    explicit FrameLoop(std::chrono::milliseconds frame = std::chrono::milliseconds(16)) : frame_(frame) {}

    // Runs until `finished()` is true (checked after every frame), `timeout` has passed or a
    // stop was asked for (Interruption); returns whether it finished.
    bool RunUntil(VelmoraConnector::QueueExecutor& queue, const std::function<bool()>& finished,
                  std::chrono::milliseconds timeout) const;

private:
    std::chrono::milliseconds frame_;
};

}  // namespace ConnectorCli

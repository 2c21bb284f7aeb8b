/*
 * Calls the queue's Update at a steady pace until a condition, a signal or the deadline ends the
 * loop.
 */
#include "apps/connector-cli/FrameLoop.h"

#include <thread>

#include "apps/connector-cli/Interruption.h"
#include "connector/queue/QueueExecutor.h"

namespace ConnectorCli {

bool FrameLoop::RunUntil(VelmoraConnector::QueueExecutor& queue, const std::function<bool()>& finished,
                         std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto next = std::chrono::steady_clock::now();
    while (true) {
        queue.Update();
        // Checked before the signal and the deadline, so even a zero timeout gets one Update and
        // can succeed.
        if (finished()) return true;
        if (Interruption::Signal() != 0) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        next += frame_;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace ConnectorCli

#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "centre/helpcentre/client/RequestManager.h"

namespace VokCenterTool {

// A help desk in memory: answers by the end of the address (an empty answer fails the
// download), counts what was asked. Downloads run on pool threads and may outlive a test's
// scene, so the desk's state is shared with them and the desk waits for them when it goes.
// Between desks, every download fails at once: no centre test reaches the network.
class FakeHelpDesk {
public:
    FakeHelpDesk() {
        RequestManager::Instance().Cache().Clear();
        RequestManager::Instance().Requests().Downloader = [state = state_](const std::string& address,
                                                                            const VokWebClient&) {
            std::lock_guard lock(state->mutex);
            state->asked.push_back(address);
            for (const auto& [suffix, answer] : state->answers)
                if (address.size() >= suffix.size() &&
                    address.compare(address.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    if (answer.empty()) throw std::runtime_error("unreachable");
                    return answer;
                }
            throw std::runtime_error("no such page: " + address);
        };
    }
    ~FakeHelpDesk() {
        Offline();
        // The pool's copies of the downloader hold the state; wait until they are done.
        for (int i = 0; i < 500 && state_.use_count() > 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        RequestManager::Instance().Cache().Clear();
    }
    FakeHelpDesk(const FakeHelpDesk&) = delete;
    FakeHelpDesk& operator=(const FakeHelpDesk&) = delete;

    // Every download fails at once.
    static void Offline() {
        RequestManager::Instance().Requests().Downloader = [](const std::string& address,
                                                              const VokWebClient&) -> std::string {
            throw std::runtime_error("offline: " + address);
        };
    }

    void Answer(const std::string& suffix, std::string json) {
        std::lock_guard lock(state_->mutex);
        state_->answers[suffix] = std::move(json);
    }
    std::vector<std::string> Asked() {
        std::lock_guard lock(state_->mutex);
        return state_->asked;
    }

private:
    struct State {
        std::mutex mutex;
        std::map<std::string, std::string> answers;
        std::vector<std::string> asked;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace VokCenterTool

#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "centre/helpcentre/client/HelpCenterError.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "platform/net/HttpGet.h"

namespace VokCenterTool {

// A help desk in memory: answers by the end of the address, counts what was asked. An address
// it has no answer for is refused with 404, as a real desk refuses a list it does not have; an
// empty answer fails the transfer itself, as a lost connection does. Downloads run on pool threads and may outlive a
// test's scene, so the desk's state is shared with them and the desk waits for them when it goes. Between desks, every
// download fails at once: no centre test reaches the network.
class FakeHelpDesk {
public:
    FakeHelpDesk() {
        RequestManager::Instance().Cache().Clear();
        RequestManager::Instance().Requests().Downloader = [state = state_](const std::string& address,
                                                                            const VokWebClient&) {
            std::unique_lock lock(state->mutex);
            state->asked.push_back(address);
            state->released.wait_for(lock, std::chrono::seconds(20), [&] {
                for (const std::string& suffix : state->held)
                    if (EndsWith(address, suffix)) return false;
                return true;
            });
            for (const auto& [suffix, answer] : state->answers)
                if (EndsWith(address, suffix)) {
                    if (answer.empty()) throw Net::TransferError("unreachable: " + address);
                    return answer;
                }
            throw HelpCenterError("GET " + address + ": status 404", 404);
        };
    }
    ~FakeHelpDesk() {
        Release();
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

    // Downloads of addresses ending so wait until Release (a reply that comes late).
    void Hold(const std::string& suffix) {
        std::lock_guard lock(state_->mutex);
        state_->held.insert(suffix);
    }
    void Release() {
        {
            std::lock_guard lock(state_->mutex);
            state_->held.clear();
        }
        state_->released.notify_all();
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
    static bool EndsWith(const std::string& text, const std::string& suffix) {
        return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    struct State {
        std::mutex mutex;
        std::condition_variable released;
        std::set<std::string> held;
        std::map<std::string, std::string> answers;
        std::vector<std::string> asked;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace VokCenterTool

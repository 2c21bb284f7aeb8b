#pragma once
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "platform/host/HostMessageQueue.h"
#include "platform/host/HostValue.h"
#include "platform/host/IHostActivity.h"

namespace Host {

// The engine's bridge to the platform's managed runtime: the current host activity, reached by
// method name, and the way back from the host to named scene objects.
//
// A phone host installs its activity in Default() before the scene is built and posts its
// answers with SendMessage; the game then talks to it exactly as it talks to the desktop
// stand-in, which lives in a bridge of its own per scene.
class HostBridge {
public:
    HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // The process-wide bridge of a phone host.
    static HostBridge& Default();

    void SetCurrentActivity(std::shared_ptr<IHostActivity> activity);
    // A reference to the current activity (or null); drop it when done.
    std::shared_ptr<IHostActivity> CurrentActivity() const;
    bool hasActivity() const { return CurrentActivity() != nullptr; }

    // Obtains the current activity, calls the method and releases the activity again, also when
    // the call fails. Throws HostCallError without an activity or when the call fails.
    HostValue Call(std::string_view method, std::span<const HostValue> arguments);
    HostValue Call(std::string_view method, std::initializer_list<HostValue> arguments = {}) {
        return Call(method, std::span<const HostValue>(arguments.begin(), arguments.size()));
    }

    // From the host, any thread: queue a message for a scene object.
    void SendMessage(std::string target, std::string method, std::string argument);
    HostMessageQueue& messages() { return messages_; }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<IHostActivity> activity_;
    HostMessageQueue messages_;
};

}  // namespace Host

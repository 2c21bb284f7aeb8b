/*
 * Passes calls by name to the installed activity and queues what the host sends back; the mutex
 * here guards just the activity pointer, as the message queue has its own.
 */
#include "platform/host/HostBridge.h"

#include <utility>

#include "platform/host/HostCallError.h"

namespace Host {

HostBridge& HostBridge::Default() {
    static HostBridge bridge;
    return bridge;
}

void HostBridge::SetCurrentActivity(std::shared_ptr<IHostActivity> activity) {
    std::lock_guard lock(mutex_);
    activity_ = std::move(activity);
}

std::shared_ptr<IHostActivity> HostBridge::CurrentActivity() const {
    std::lock_guard lock(mutex_);
    return activity_;
}

HostValue HostBridge::Call(std::string_view method, std::span<const HostValue> arguments) {
    // The reference lives only for this call; it is released on the way out, thrown or not.
    std::shared_ptr<IHostActivity> activity = CurrentActivity();
    if (!activity) throw HostCallError("no host activity to call \"" + std::string(method) + "\" on");
    // The lock is already released here, so the activity may use the bridge, even replace itself,
    // while its method runs.
    return activity->Call(method, arguments);
}

void HostBridge::SendMessage(std::string target, std::string method, std::string argument) {
    messages_.Post(HostMessage{std::move(target), std::move(method), std::move(argument)});
}

}  // namespace Host

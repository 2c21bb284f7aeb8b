#pragma once
#include <memory>
#include <utility>

#include "platform/host/HostBridge.h"

namespace Host {

// Installs an activity in a bridge (the process-wide Default() one, say) for the guard's lifetime
// and puts back the activity it found, also when a test fails early.
class ScopedHostActivity {
public:
    ScopedHostActivity(HostBridge& bridge, std::shared_ptr<IHostActivity> activity)
        : bridge_(bridge), previous_(bridge.CurrentActivity()) {
        bridge_.SetCurrentActivity(std::move(activity));
    }
    ~ScopedHostActivity() { bridge_.SetCurrentActivity(std::move(previous_)); }
    ScopedHostActivity(const ScopedHostActivity&) = delete;
    ScopedHostActivity& operator=(const ScopedHostActivity&) = delete;

private:
    HostBridge& bridge_;
    std::shared_ptr<IHostActivity> previous_;
};

}  // namespace Host

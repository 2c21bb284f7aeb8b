#pragma once
#include <span>
#include <string_view>

#include "platform/host/HostValue.h"

namespace Host {

// The activity that hosts the game, as the bridge reaches it: methods called by name with
// arguments. A phone host implements this over its runtime; the desktop uses DesktopHostActivity.
// Calls come from the main thread. A method that cannot be called throws HostCallError.
class IHostActivity {
public:
    virtual ~IHostActivity() = default;
    virtual HostValue Call(std::string_view method, std::span<const HostValue> arguments) = 0;
};

}  // namespace Host

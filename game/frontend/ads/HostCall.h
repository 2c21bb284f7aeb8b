#pragma once
#include <string>
#include <utility>

#include "platform/engine/log/Log.h"
#include "platform/host/HostCallError.h"

namespace Ringtower {

// One call to the host for a caller that goes on without it. The host reports a call it cannot
// serve (no advertisement to show, no activity) with Host::HostCallError; that is logged and
// answered false, so a failing host never stops the game.
template <class Call>
bool TryHostCall(const char* caller, Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const Host::HostCallError& e) {
        Engine::Log::Warning(std::string(caller) + ": the host call failed: " + e.what());
        return false;
    }
}

}  // namespace Ringtower

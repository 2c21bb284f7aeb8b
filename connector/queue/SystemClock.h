/*
 * Gives steady clock readings as fractional seconds; only differences between readings mean
 * anything, and system time changes leave them alone.
 */
#pragma once

#include <chrono>

#include "connector/queue/IClock.h"

namespace VelmoraConnector {

// Monotonic wall time.
class SystemClock : public IClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace VelmoraConnector

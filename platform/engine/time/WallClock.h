#pragma once
#include <chrono>
#include <functional>
#include <utility>

namespace Engine {

// The device's clock for real-world instants (timers that run while the app is closed).
// Tests and tools can replace its source.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint Now() { return source() ? source()() : std::chrono::system_clock::now(); }
    // An empty source restores the system clock. Returns the source set before (tests use
    // ScopedWallClock, which puts it back).
    static Source SetSource(Source s) { return std::exchange(source(), std::move(s)); }

private:
    static Source& source() {
        static Source s;
        return s;
    }
};

}  // namespace Engine

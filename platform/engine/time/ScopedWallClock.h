#pragma once
#include <utility>

#include "platform/engine/time/WallClock.h"

namespace Engine {

// Replaces the wall clock's source for the guard's lifetime and puts the previous one back.
class ScopedWallClock {
public:
    explicit ScopedWallClock(WallClock::Source source) : previous_(WallClock::SetSource(std::move(source))) {}
    ~ScopedWallClock() { WallClock::SetSource(std::move(previous_)); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    WallClock::Source previous_;
};

}  // namespace Engine

#pragma once
#include <utility>

#include "platform/engine/log/Log.h"

namespace Engine {

// Routes the log to a sink for the guard's lifetime, and puts back the sink, the switch and the
// level it found (a scene built meanwhile may change them), also when a test fails early.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink)
        : previous_(Log::SetSink(std::move(sink))), enabled_(Log::enabled()), minimum_(Log::minimumLevel()) {}
    ~ScopedLogSink() {
        Log::SetSink(std::move(previous_));
        Log::SetEnabled(enabled_);
        Log::SetMinimumLevel(minimum_);
    }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Log::Sink previous_;
    bool enabled_;
    Log::Level minimum_;
};

}  // namespace Engine

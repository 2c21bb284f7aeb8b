/*
 * Filters log lines by a switch and a minimum level, then hands each one that passes either to the
 * installed sink or to standard error. The static methods share one process-wide state, so a
 * change made through a setter affects every later Write.
 */
#include "platform/engine/log/Log.h"

#include <cstdio>

namespace Engine {
namespace {
struct LogState {
    bool enabled = true;
    Log::Level minimum = Log::Level::Debug;
    Log::Sink sink;
};
// Built on the first call, so code that logs during static initialisation still finds a ready
// state.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

void Log::Write(Level level, std::string_view line) {
    LogState& s = State();
    // The comparison relies on Level being declared from least to most severe; a filtered line
    // does not reach the sink either.
    if (!s.enabled || level < s.minimum) return;
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::enabled() {
    return State().enabled;
}
void Log::SetMinimumLevel(Level level) {
    State().minimum = level;
}
Log::Level Log::minimumLevel() {
    return State().minimum;
}

Log::Sink Log::SetSink(Sink sink) {
    // The old sink is moved out first, since the assignment below would otherwise destroy what has
    // to be returned.
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace Engine

#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The platform log. One switch turns every line off (the host does so for release builds);
// a sink can be swapped in, e.g. by tests that read what was logged (through ScopedLogSink, which
// puts back what was there).
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Debug(std::string_view line) { Write(Level::Debug, line); }
    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
    static void Write(Level level, std::string_view line);

    static void SetEnabled(bool enabled);
    static bool enabled();
    static void SetMinimumLevel(Level level);
    static Level minimumLevel();
    // Replaces the sink; an empty sink restores the default (standard error). Returns the old one.
    static Sink SetSink(Sink sink);

    static const char* LevelName(Level level);
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/services/IAnalyticsSink.h"

namespace Engine {

// Appends one JSON object per event and line to a file, flushed at once:
//   {"time":<ms since 1970 UTC>,"event":"<name>","params":{"<name>":<int>,...}}
// with the parameters in the order given. The time comes from WallClock. The folder is created
// when missing; a file that cannot be opened leaves the sink refusing events (logged once).
class JsonLinesAnalyticsSink : public IAnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path file);
    ~JsonLinesAnalyticsSink() override;
    JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
    JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

    using IAnalyticsSink::CustomEvent;
    bool CustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) override;

    const std::filesystem::path& path() const { return path_; }
    bool isOpen() const { return file_ != nullptr; }

    // One line's text without the line break.
    static std::string FormatLine(std::int64_t timeMs, std::string_view eventName,
                                  std::span<const AnalyticsParameter> parameters);

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
};

}  // namespace Engine

/*
 * Swaps a recording sink into the process-wide connector log and lets a test query what was
 * written. Lines logged while a CapturedLog exists arrive through the sink's Write, and the query
 * methods scan that same vector in arrival order. Nested captures must end in reverse order, since
 * each one puts back the sink it found.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "connector/log/ConnectorLog.h"

namespace ConnectorTests {

struct LogLine {
    VelmoraConnector::LogLevel level;
    std::string text;
};

class CapturingSink : public VelmoraConnector::LogSink {
public:
    bool Writes(VelmoraConnector::LogLevel level) const override { return level != VelmoraConnector::LogLevel::Off; }
    void Write(VelmoraConnector::LogLevel level, std::string_view line) override {
        std::lock_guard guard(lock);
        // The view is copied into an owned string, so a stored line doesn't depend on the caller's
        // buffer.
        lines.push_back({level, std::string(line)});
    }

    std::mutex lock;
    std::vector<LogLine> lines;
};

// Routes the connector's log into memory for the lifetime of the object, every level.
class CapturedLog {
public:
    // The current sink is read before SetSink replaces it; the other way round, the destructor
    // would reinstall the capturing sink.
    CapturedLog() : sink_(std::make_shared<CapturingSink>()), previous_(VelmoraConnector::ConnectorLog::Sink()) {
        VelmoraConnector::ConnectorLog::SetSink(sink_);
    }
    ~CapturedLog() { VelmoraConnector::ConnectorLog::SetSink(previous_); }

    const std::vector<LogLine>& Lines() const { return sink_->lines; }
    // Matches the whole text: "sent" doesn't match a line "sent 3", though Contains does.
    bool Has(VelmoraConnector::LogLevel level, const std::string& text) const {
        for (const auto& line : sink_->lines) {
            if (line.level == level && line.text == text) return true;
        }
        return false;
    }
    bool Contains(const std::string& fragment) const {
        for (const auto& line : sink_->lines) {
            if (line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    bool Contains(VelmoraConnector::LogLevel level, const std::string& fragment) const {
        for (const auto& line : sink_->lines) {
            if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    std::string All() const {
        std::string all;
        for (const auto& line : sink_->lines) all += line.text + "\n";
        return all;
    }
    // Drops earlier lines but keeps capturing, so later checks see only new output.
    void Clear() { sink_->lines.clear(); }

private:
    std::shared_ptr<CapturingSink> sink_;
    std::shared_ptr<VelmoraConnector::LogSink> previous_;
};

}  // namespace ConnectorTests

#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "connector/log/ConnectorLog.h"

namespace ConnectorTests {

struct LogLine {
    spdlog::level::level_enum level;
    std::string text;
};

class CapturingSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<LogLine> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        lines.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
    }
    void flush_() override {}
};

// Routes the connector's log into memory for the lifetime of the object.
class CapturedLog {
public:
    CapturedLog() : sink_(std::make_shared<CapturingSink>()) {
        auto logger = std::make_shared<spdlog::logger>("test", sink_);
        logger->set_level(spdlog::level::trace);
        previous_ = VelmoraConnector::ConnectorLog::Logger();
        VelmoraConnector::ConnectorLog::SetLogger(logger);
    }
    ~CapturedLog() { VelmoraConnector::ConnectorLog::SetLogger(previous_); }

    const std::vector<LogLine>& Lines() const { return sink_->lines; }
    bool Has(spdlog::level::level_enum level, const std::string& text) const {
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
    bool Contains(spdlog::level::level_enum level, const std::string& fragment) const {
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
    void Clear() { sink_->lines.clear(); }

private:
    std::shared_ptr<CapturingSink> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace ConnectorTests

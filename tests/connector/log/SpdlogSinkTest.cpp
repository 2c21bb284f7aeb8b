#include <memory>

#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "connector/log/ConnectorLog.h"
#include "connector/log/SpdlogSink.h"

namespace {
using namespace VelmoraConnector;

// A line is made only when it will be written: a logger's level alone does not say so when
// all its sinks are set higher (a host that shows warnings only).
TEST(SpdlogSink, WritesOnlyWhatTheLoggerAndOneOfItsSinksTake) {
    auto shown = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
    shown->set_level(spdlog::level::warn);
    auto logger = std::make_shared<spdlog::logger>("host", shown);
    logger->set_level(spdlog::level::info);
    SpdlogSink sink(logger);
    EXPECT_FALSE(sink.Writes(LogLevel::Info));
    EXPECT_TRUE(sink.Writes(LogLevel::Warn));
    EXPECT_FALSE(sink.Writes(LogLevel::Off));

    const auto previous = ConnectorLog::Sink();
    ConnectorLog::SetLogger(logger);
    EXPECT_FALSE(ConnectorLog::ShouldLog(LogLevel::Info));
    ConnectorLog::Info("dropped");
    ConnectorLog::Warn("kept");
    logger->set_level(spdlog::level::err);  // the host may change its levels at any time
    EXPECT_FALSE(ConnectorLog::ShouldLog(LogLevel::Warn));
    ConnectorLog::SetSink(previous);

    const auto lines = shown->last_formatted();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kept"), std::string::npos);
}
}  // namespace

#pragma once

#include <string_view>

#include <benchmark/benchmark.h>

#include "connector/log/LogSink.h"

// A log sink that writes the lines of `lowest` and above, to nowhere: the connector makes
// them as it would for a real sink, and nothing is spent on writing.
class DroppingSink : public VelmoraConnector::LogSink {
public:
    explicit DroppingSink(VelmoraConnector::LogLevel lowest) : lowest_(lowest) {}
    bool Writes(VelmoraConnector::LogLevel level) const override {
        return level != VelmoraConnector::LogLevel::Off && level >= lowest_;
    }
    void Write(VelmoraConnector::LogLevel, std::string_view line) override { benchmark::DoNotOptimize(line.data()); }

private:
    VelmoraConnector::LogLevel lowest_;
};

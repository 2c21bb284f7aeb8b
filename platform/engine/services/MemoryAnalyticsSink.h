#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/services/IAnalyticsSink.h"

namespace Engine {

// Keeps every event in memory, for tests and tools that read back what was sent.
class MemoryAnalyticsSink : public IAnalyticsSink {
public:
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, std::int32_t>> parameters;
    };

    using IAnalyticsSink::CustomEvent;
    bool CustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) override;

    const std::vector<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace Engine

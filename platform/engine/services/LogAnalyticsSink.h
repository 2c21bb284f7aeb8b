#pragma once
#include <span>
#include <string_view>

#include "platform/engine/services/IAnalyticsSink.h"

namespace Engine {

// The default sink until a host installs one: writes each event as a debug log line.
class LogAnalyticsSink : public IAnalyticsSink {
public:
    using IAnalyticsSink::CustomEvent;
    bool CustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) override;
};

}  // namespace Engine

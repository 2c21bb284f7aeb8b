#pragma once
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/engine/services/AnalyticsParameter.h"

namespace Engine {

// Where custom analytics events go: a name and integer parameters, in the order given.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;

    // Returns whether the sink took the event (callers may ignore it).
    virtual bool CustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) = 0;

    bool CustomEvent(std::string_view eventName, std::initializer_list<AnalyticsParameter> parameters) {
        return CustomEvent(eventName, std::span<const AnalyticsParameter>(parameters.begin(), parameters.size()));
    }
};

}  // namespace Engine

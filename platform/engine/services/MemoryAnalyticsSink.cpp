/*
 * Copies event and parameter names into owned strings, so stored events stay readable after the
 * caller's views are gone.
 */
#include "platform/engine/services/MemoryAnalyticsSink.h"

namespace Engine {

bool MemoryAnalyticsSink::CustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) {
    Event e{std::string(eventName), {}};
    for (const AnalyticsParameter& p : parameters) e.parameters.emplace_back(std::string(p.name), p.value);
    events_.push_back(std::move(e));
    return true;
}

}  // namespace Engine

/*
 * Joins the event name and its parameters, in the given order, into one debug line, so "win" with
 * level 3 logs "Analytics event win level=3".
 */
#include "platform/engine/services/LogAnalyticsSink.h"

#include <string>

#include "platform/engine/log/Log.h"

namespace Engine {

bool LogAnalyticsSink::CustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) {
    std::string line = "Analytics event ";
    line += eventName;
    for (const AnalyticsParameter& p : parameters) {
        line += ' ';
        line += p.name;
        line += '=';
        line += std::to_string(p.value);
    }
    Log::Debug(line);
    return true;
}

}  // namespace Engine

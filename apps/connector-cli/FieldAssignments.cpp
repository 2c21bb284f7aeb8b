#include "apps/connector-cli/FieldAssignments.h"

#include <stdexcept>

namespace ConnectorCli {

nlohmann::json FieldAssignments::ParseValue(const std::string& text) {
    if (text.empty()) return text;
    const char first = text.front();
    const bool looksLikeJson = text == "true" || text == "false" || text == "null" || first == '"' || first == '{' ||
                               first == '[' || first == '-' || (first >= '0' && first <= '9');
    if (looksLikeJson) {
        nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
        if (!value.is_discarded()) return value;
        if (first == '"' || first == '{' || first == '[') {
            throw std::invalid_argument("value " + text + " is not valid JSON");
        }
    }
    return text;  // "1.2.3" or "-x" stay text
}

nlohmann::json FieldAssignments::Parse(const std::vector<std::string>& assignments) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& assignment : assignments) {
        const auto equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw std::invalid_argument("expected FIELD=VALUE, got \"" + assignment + "\"");
        }
        const std::string path = assignment.substr(0, equals);
        nlohmann::json* target = &fields;
        std::size_t start = 0;
        while (true) {
            const auto dot = path.find('.', start);
            const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (key.empty()) throw std::invalid_argument("empty field name in \"" + assignment + "\"");
            if (dot == std::string::npos) {
                (*target)[key] = ParseValue(assignment.substr(equals + 1));
                break;
            }
            nlohmann::json& next = (*target)[key];
            if (next.is_null()) next = nlohmann::json::object();
            if (!next.is_object()) {
                throw std::invalid_argument("\"" + path.substr(0, dot) + "\" is set to a value and cannot hold fields");
            }
            target = &next;
            start = dot + 1;
        }
    }
    return fields;
}

}  // namespace ConnectorCli

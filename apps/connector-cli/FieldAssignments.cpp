/*
 * Builds the JSON object of request fields from command-line texts in two passes. Parse splits
 * each assignment at its equals sign, walks the dotted name and lets ValueParse's JSON guess
 * decide the type. FitToRequest then knows the request class and turns a number or boolean back
 * into text where trial requests show that only text fits.
 */
#include "apps/connector-cli/FieldAssignments.h"

#include <stdexcept>

#include "connector/json/DeserializationException.h"
#include "connector/json/JsonValue.h"
#include "connector/request/RequestCatalogue.h"

namespace ConnectorCli {

nlohmann::json FieldAssignments::ParseValue(const std::string& text) {
    // Returns before front(), which must not be called on an empty string.
    if (text.empty()) return text;
    const char first = text.front();
    const bool looksLikeJson = text == "true" || text == "false" || text == "null" || first == '"' || first == '{' ||
                               first == '[' || first == '-' || (first >= '0' && first <= '9');
    if (looksLikeJson) {
        nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
        if (!value.is_discarded()) return value;
        // Only a text opening as a string, object or array is refused when malformed. A failed
        // number falls through to plain text: 007 is not valid JSON, so it stays "007".
        if (first == '"' || first == '{' || first == '[') {
            throw std::invalid_argument("value " + text + " is not valid JSON");
        }
    }
    return text;  // "1.2.3" or "-x" stay text
}

namespace {
// Whether `fields` alone can be set on a fresh request of the class.
bool Fits(const std::string& className, const nlohmann::json& fields) {
    // Each probe uses a fresh request, so no earlier trial can affect the result.
    auto request = VelmoraConnector::RequestCatalogue::Create(className);
    try {
        VelmoraConnector::RequestCatalogue::SetFields(*request, VelmoraConnector::JsonValue(fields));
        return true;
    } catch (const VelmoraConnector::DeserializationException&) {
        // Only this exception means the value does not fit; others pass through, and FitToRequest
        // stops on std::invalid_argument.
        return false;
    }
}

// The fields with only the value at `path` (an object nested along it).
nlohmann::json Only(const std::vector<std::string>& path, const nlohmann::json& value) {
    nlohmann::json result = value;
    // Wraps from the innermost key outwards: path user, username with value 1 becomes
    // {"username":1}, then {"user":{"username":1}}.
    for (auto key = path.rbegin(); key != path.rend(); ++key) result = nlohmann::json{{*key, result}};
    return result;
}

// Walks nested objects depth first, with path holding the keys down to the current value. A scalar
// changes only if it is refused as it stands and accepted as text, so 1 becomes "1" for a text
// field but stays 1 for a number field.
void FitScalars(const std::string& className, nlohmann::json& node, std::vector<std::string>& path) {
    for (auto& [key, value] : node.items()) {
        path.push_back(key);
        if (value.is_object()) {
            FitScalars(className, value, path);
        } else if ((value.is_number() || value.is_boolean()) && !Fits(className, Only(path, value)) &&
                   Fits(className, Only(path, value.dump()))) {
            value = value.dump();
        }
        path.pop_back();
    }
}
}  // namespace

nlohmann::json FieldAssignments::FitToRequest(const std::string& className, nlohmann::json fields) {
    // A non-object or an unknown class has nothing to probe against and comes back unchanged.
    if (!fields.is_object() || !VelmoraConnector::RequestCatalogue::Contains(className)) return fields;
    std::vector<std::string> path;
    try {
        FitScalars(className, fields, path);
    } catch (const std::invalid_argument&) {
        // an unknown field: the request itself reports it
    }
    return fields;
}

nlohmann::json FieldAssignments::Parse(const std::vector<std::string>& assignments) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& assignment : assignments) {
        // The first equals sign splits, so the value may contain more of them.
        const auto equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw std::invalid_argument("expected FIELD=VALUE, got \"" + assignment + "\"");
        }
        const std::string path = assignment.substr(0, equals);
        nlohmann::json* target = &fields;
        std::size_t start = 0;
        // For user.username=bob the first round makes the object "user" and moves target into it
        // with start at 5; the second finds no further dot and stores "bob". A repeated field
        // overwrites the earlier value.
        while (true) {
            const auto dot = path.find('.', start);
            const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (key.empty()) throw std::invalid_argument("empty field name in \"" + assignment + "\"");
            if (dot == std::string::npos) {
                (*target)[key] = ParseValue(assignment.substr(equals + 1));
                break;
            }
            nlohmann::json& next = (*target)[key];
            // A missing key arrives as null from operator[], so it becomes an object here, as does
            // a field set to null earlier.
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

#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ConnectorCli {

// Turns "--set FIELD=VALUE" texts into the JSON object of a request's own fields.
// FIELD may be dotted ("user.username") to reach a nested record. VALUE reads as JSON when it
// is a number, true, false, null, a quoted string, an object or an array; as plain text otherwise.
class FieldAssignments {
public:
    // Throws std::invalid_argument naming the assignment that cannot be read.
    static nlohmann::json Parse(const std::vector<std::string>& assignments);
    static nlohmann::json ParseValue(const std::string& text);
    // A bare number or true/false given for a text field of the class is taken as its text
    // ("--set currency=1" for a currency code); every other value is left to the request.
    static nlohmann::json FitToRequest(const std::string& className, nlohmann::json fields);
};

}  // namespace ConnectorCli

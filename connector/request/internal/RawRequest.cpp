#include "connector/request/internal/RawRequest.h"

#include <stdexcept>

#include "connector/json/RecordDefinition.h"
#include "connector/json/internal/JsonNesting.h"
#include "connector/json/internal/JsonTextWriter.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RawRequest)

void RawRequest::SetJson(const std::string& text) {
    // Parsed and checked before the assignment, so bad text leaves the previous dictionary
    // untouched.
    JsonValue parsed = JsonNesting::Parse(text, "The request text");
    if (!parsed.is_object()) throw DeserializationException("The request text is not a JSON object.");
    requestData = std::move(parsed);
}

std::string RawRequest::Json() const {
    return JsonTextWriter::Write(requestData);
}

std::string RawRequest::StoredJson() const {
    const bool signedFields =
        requestData.is_object() && (requestData.contains("session") || requestData.contains("ticket"));
    if (!signedFields) return Json();
    JsonValue stored = requestData;
    for (const char* key : {"session", "ticket"}) {
        if (auto found = stored.find(key); found != stored.end()) *found = nullptr;
    }
    return JsonTextWriter::Write(stored);
}

const JsonValue& RawRequest::Entry(const char* key) const {
    auto found = requestData.find(key);
    if (found == requestData.end())
        throw std::out_of_range(std::string("The given key '") + key + "' was not present.");
    return *found;
}

std::int64_t RawRequest::userId() const {
    const JsonValue& value = Entry("userId");
    // Neither null nor text such as "7" passes; both throw std::invalid_argument.
    if (!value.is_number_integer()) throw std::invalid_argument("userId is not an integer");
    return value.get<std::int64_t>();
}

void RawRequest::userId(std::int64_t value) {
    requestData["userId"] = value;
}

std::optional<std::string> RawRequest::Text(const char* key) const {
    const JsonValue& value = Entry(key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) throw std::invalid_argument(std::string(key) + " is not a string");
    return value.get<std::string>();
}

// An empty optional writes an explicit null, which Text reads back as an empty optional; the key
// is not removed.
void RawRequest::SetText(const char* key, std::optional<std::string> value) {
    if (value) {
        requestData[key] = std::move(*value);
    } else {
        requestData[key] = nullptr;
    }
}

}  // namespace VelmoraConnector

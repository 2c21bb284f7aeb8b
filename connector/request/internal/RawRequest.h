#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>

#include "connector/json/JsonValue.h"
#include "connector/json/RecordDeclaration.h"

namespace VelmoraConnector {

// A request in its dictionary form, as the queue completes, signs, sends and stores it.
// The stored form holds the queue flags and the request's JSON text under "Json".
class RawRequest : public Record {
public:
    JsonValue requestData = JsonValue::object();
    std::optional<std::string> URI;
    bool Persisted = false;
    std::optional<std::string> Description;
    bool RequiresLogin = false;
    bool LimitedRetries = false;
    std::int32_t RetryLimit = 0;
    std::int32_t Retries = 0;
    // Not stored: a request read back from storage has no class, so no listener hears it.
    std::optional<std::type_index> RequestType;
    bool Queued = false;

    // The dictionary's compact text (as JsonValue::dump() writes it).
    std::string Json() const;
    // The text kept in storage: without the session and the ticket of a send under way
    // (they are filled in again at every send).
    std::string StoredJson() const;
    // Replaces the dictionary with the parsed text (DeserializationException if it is not
    // a JSON object).
    void SetJson(const std::string& text);

    template <class V>
    void Fields(V& v) {
        v("URI", URI);
        v("Persisted", Persisted);
        v("Description", Description);
        v("RequiresLogin", RequiresLogin);
        v("LimitedRetries", LimitedRetries);
        v("RetryLimit", RetryLimit);
        v("Retries", Retries);
        v.Computed(
            "Json", [this] { return StoredJson(); }, [this](const std::string& text) { SetJson(text); });
    }
    VELMORA_RECORD(RawRequest, Record)

    // Typed views of the dictionary; reading a missing key throws std::out_of_range.
    std::int64_t userId() const;
    void userId(std::int64_t value);
    std::optional<std::string> timestamp() const { return Text("timestamp"); }
    void timestamp(std::optional<std::string> value) { SetText("timestamp", std::move(value)); }
    std::optional<std::string> localTimestamp() const { return Text("localTimestamp"); }
    void localTimestamp(std::optional<std::string> value) { SetText("localTimestamp", std::move(value)); }
    std::optional<std::string> session() const { return Text("session"); }
    void session(std::optional<std::string> value) { SetText("session", std::move(value)); }
    std::optional<std::string> ticket() const { return Text("ticket"); }
    void ticket(std::optional<std::string> value) { SetText("ticket", std::move(value)); }
    std::optional<std::string> version() const { return Text("version"); }
    void version(std::optional<std::string> value) { SetText("version", std::move(value)); }

private:
    const JsonValue& Entry(const char* key) const;
    std::optional<std::string> Text(const char* key) const;
    void SetText(const char* key, std::optional<std::string> value);
};

}  // namespace VelmoraConnector

/*
 * Collects tracking pairs: each overload turns its value into optional text and passes it to Put,
 * which alone changes the list.
 */
#include "connector/request/TrackVars.h"

#include <stdexcept>

#include "connector/request/InvariantText.h"

namespace VelmoraConnector {

TrackVars& TrackVars::Put(const std::string& key, std::optional<std::string> value) {
    // A key stored with a null value counts as taken too. The throw comes before the append, so a
    // refused key leaves the earlier pairs as they were.
    for (const auto& entry : backingMap_) {
        if (entry.first == key)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    backingMap_.emplace_back(key, std::move(value));
    return *this;
}

TrackVars& TrackVars::Add(const std::string& key, const std::string& value) {
    return Put(key, value);
}
// Without this overload a string literal would pick bool, because pointer to bool is a standard
// conversion and std::string a user-defined one. A null pointer still stores the key, with nullopt
// as its value.
TrackVars& TrackVars::Add(const std::string& key, const char* value) {
    return Put(key, value == nullptr ? std::nullopt : std::optional<std::string>(value));
}
TrackVars& TrackVars::Add(const std::string& key, bool value) {
    return Put(key, InvariantText::Of(value));
}
TrackVars& TrackVars::Add(const std::string& key, Decimal value) {
    return Put(key, value.ToString());
}
TrackVars& TrackVars::Add(const std::string& key, double value) {
    return Put(key, InvariantText::Of(value));
}
// Accepts integers as well: 5 converts to a TrackValue here, while Add with an int is ambiguous
// between bool and double.
TrackVars& TrackVars::TrackVarIConvertible(const std::string& key, const TrackValue& convertible) {
    return Put(key, convertible.InvariantText());
}

}  // namespace VelmoraConnector

/*
 * Builds a request's tracking pairs. The typed TrackVar overloads turn their value into text and
 * end in the optional-string one, which alone edits the list and keeps a single pair per key.
 * Global variables go through the same path but yield to pairs already set.
 */
#include "connector/request/RequestBase.h"

#include <algorithm>
#include <stdexcept>

#include "connector/json/RecordDefinition.h"
#include "connector/request/InvariantText.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestBase)

RequestBase& RequestBase::TrackVar(const std::string& key, std::optional<std::string> value) {
    auto& list = GetTracks();
    // Erasing before appending moves a re-set key to the end; null entries in the list are left
    // alone.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::shared_ptr<KeyValue>& pair) { return pair && pair->key == key; }),
               list.end());
    list.push_back(std::make_shared<KeyValue>(key, std::move(value)));
    return *this;
}

RequestBase& RequestBase::TrackVar(const std::string& key, const char* value) {
    // The null test comes first because building a std::string from a null pointer is undefined.
    return TrackVar(key, value == nullptr ? std::nullopt : std::optional<std::string>(value));
}
RequestBase& RequestBase::TrackVar(const std::string& key, bool value) {
    return TrackVar(key, std::optional<std::string>(InvariantText::Of(value)));
}
RequestBase& RequestBase::TrackVar(const std::string& key, Decimal value) {
    return TrackVar(key, std::optional<std::string>(value.ToString()));
}
RequestBase& RequestBase::TrackVar(const std::string& key, double value) {
    return TrackVar(key, std::optional<std::string>(InvariantText::Of(value)));
}
RequestBase& RequestBase::TrackVarIConvertible(const std::string& key, const TrackValue& convertible) {
    return TrackVar(key, convertible.InvariantText());
}

RequestBase& RequestBase::TrackVars(const VelmoraConnector::TrackVars& trackArgs) {
    for (const auto& [key, value] : trackArgs.BackingMap()) TrackVar(key, value);
    return *this;
}

RequestBase& RequestBase::AddTrackVarsFromDictionary(const std::vector<std::pair<std::string, TrackValue>>& dic) {
    // When the vector repeats a key, its last value wins.
    for (const auto& [key, value] : dic) TrackVar(key, value.InvariantText());
    return *this;
}

RequestBase& RequestBase::AddGlobalTrackVar(const GlobalTrackVar& globalTrackVar) {
    if (tracks) {
        for (const auto& pair : *tracks) {
            // Returns before Value is called, so the getter does not run for a key the request has
            // already set.
            if (pair && pair->key == globalTrackVar.Key()) return *this;
        }
    }
    return AddTrackVarsFromDictionary({{globalTrackVar.Key(), globalTrackVar.Value()}});
}

std::vector<std::shared_ptr<KeyValue>>& RequestBase::GetTracks() {
    // Calling this turns an absent list into an empty one, even if nothing is added afterwards.
    if (!tracks) tracks.emplace();
    return *tracks;
}

void RequestBase::CheckDeclaredAttribute(std::type_index runtime, std::type_index declaring,
                                         const char* declaringName) {
    // They differ when a class derived from a concrete request inherits GetAttribute without
    // declaring its own; failing here stops it from silently using the base's attribute.
    if (runtime != declaring) {
        throw std::logic_error(std::string("request class ") + runtime.name() +
                               " declares no APIAttribute of its own (only its base " + declaringName + " does)");
    }
}

}  // namespace VelmoraConnector

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "connector/request/Decimal.h"
#include "connector/request/TrackValue.h"

namespace VelmoraConnector {

// Builder of tracking pairs; calls chain. A key may be added once (a second Add of the
// same key throws std::invalid_argument); pairs enumerate in the order added.
class TrackVars {
public:
    using Map = std::vector<std::pair<std::string, std::optional<std::string>>>;

    static TrackVars Create() { return TrackVars(); }

    TrackVars& Add(const std::string& key, const std::string& value);
    TrackVars& Add(const std::string& key, const char* value);
    TrackVars& Add(const std::string& key, bool value);
    TrackVars& Add(const std::string& key, Decimal value);
    TrackVars& Add(const std::string& key, double value);
    TrackVars& TrackVarIConvertible(const std::string& key, const TrackValue& convertible);

    const Map& BackingMap() const { return backingMap_; }

private:
    TrackVars& Put(const std::string& key, std::optional<std::string> value);
    Map backingMap_;
};

}  // namespace VelmoraConnector

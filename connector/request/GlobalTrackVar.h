#pragma once

#include <functional>
#include <string>

#include "connector/request/TrackValue.h"

namespace VelmoraConnector {

// A tracking pair that every serialised request carries unless it sets the key itself.
class GlobalTrackVar {
public:
    using Getter = std::function<TrackValue()>;

    GlobalTrackVar(std::string key, Getter getter);
    // A fixed value.
    GlobalTrackVar(std::string key, TrackValue value);

    const std::string& Key() const { return key_; }
    // Runs the getter; a getter that throws is logged and gives null.
    TrackValue Value() const;

private:
    std::string key_;
    Getter getter_;
};

}  // namespace VelmoraConnector

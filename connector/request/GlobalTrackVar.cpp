/*
 * Produces a variable's value on demand through a getter, keeping exceptions away from the code
 * that asks for it.
 */
#include "connector/request/GlobalTrackVar.h"

#include <exception>

#include "connector/log/ConnectorLog.h"

namespace VelmoraConnector {

GlobalTrackVar::GlobalTrackVar(std::string key, Getter getter) : key_(std::move(key)), getter_(std::move(getter)) {}

GlobalTrackVar::GlobalTrackVar(std::string key, TrackValue value)
    : key_(std::move(key)), getter_([value] { return value; }) {}

TrackValue GlobalTrackVar::Value() const {
    try {
        // An empty std::function would throw when called, so it gives a default TrackValue
        // instead.
        return getter_ ? getter_() : TrackValue();
    } catch (const std::exception& failure) {
        ConnectorLog::Logger()->error("Global track var \"{}\" failed to produce a value: {}", key_, failure.what());
    } catch (...) {
        ConnectorLog::Logger()->error("Global track var \"{}\" failed to produce a value", key_);
    }
    return TrackValue();
}

}  // namespace VelmoraConnector

#include "connector/request/GlobalTrackVar.h"

#include <exception>

#include "connector/log/ConnectorLog.h"

namespace VelmoraConnector {

GlobalTrackVar::GlobalTrackVar(std::string key, Getter getter) : key_(std::move(key)), getter_(std::move(getter)) {}

GlobalTrackVar::GlobalTrackVar(std::string key, TrackValue value)
    : key_(std::move(key)), getter_([value] { return value; }) {}

TrackValue GlobalTrackVar::Value() const {
    try {
        return getter_ ? getter_() : TrackValue();
    } catch (const std::exception& failure) {
        ConnectorLog::Error("Global track var \"" + key_ + "\" failed to produce a value: " + failure.what());
    } catch (...) {
        ConnectorLog::Error("Global track var \"" + key_ + "\" failed to produce a value");
    }
    return TrackValue();
}

}  // namespace VelmoraConnector

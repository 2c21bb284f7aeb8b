#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "connector/json/RecordDeclaration.h"
#include "connector/request/APIAttribute.h"
#include "connector/request/ApplicationActivityStatus.h"
#include "connector/request/Decimal.h"
#include "connector/request/GlobalTrackVar.h"
#include "connector/request/KeyValue.h"
#include "connector/request/TrackValue.h"
#include "connector/request/TrackVars.h"

namespace VelmoraConnector {

// The fields every request carries, and its tracking pairs. Concrete requests derive
// from Request<T> (connector/request/Request.h).
class RequestBase : public Record {
public:
    std::int64_t userId = 0;
    std::int32_t applicationId = 0;
    std::optional<std::string> applicationKey;
    std::optional<std::string> timestamp;
    std::optional<std::string> localTimestamp;
    std::optional<std::string> version;
    std::optional<std::string> session;
    std::optional<std::string> ticket;
    std::optional<std::string> platform;
    std::optional<std::string> locale;
    bool premium = false;
    std::optional<std::string> deviceModel;
    std::optional<std::string> osVersion;
    std::shared_ptr<ApplicationActivityStatus> applicationActivityStatus;
    List<KeyValue> tracks;

    template <class V>
    void Fields(V& v) {
        v("userId", userId);
        v("applicationId", applicationId);
        v("applicationKey", applicationKey);
        v("timestamp", timestamp);
        v("localTimestamp", localTimestamp);
        v("version", version);
        v("session", session);
        v("ticket", ticket);
        v("platform", platform);
        v("locale", locale);
        v("premium", premium);
        v("deviceModel", deviceModel);
        v("osVersion", osVersion);
        v("applicationActivityStatus", applicationActivityStatus);
        v("tracks", tracks);
    }
    VELMORA_RECORD(RequestBase, Record)

    // Replaces any pair with this key and appends (key, value) at the end.
    RequestBase& TrackVar(const std::string& key, std::optional<std::string> value);
    RequestBase& TrackVar(const std::string& key, const char* value);
    RequestBase& TrackVar(const std::string& key, bool value);
    RequestBase& TrackVar(const std::string& key, Decimal value);
    RequestBase& TrackVar(const std::string& key, double value);
    RequestBase& TrackVarIConvertible(const std::string& key, const TrackValue& convertible);
    RequestBase& TrackVars(const VelmoraConnector::TrackVars& trackArgs);
    RequestBase& AddTrackVarsFromDictionary(const std::vector<std::pair<std::string, TrackValue>>& dic);
    // Adds the variable's pair unless a pair with its key is already present.
    RequestBase& AddGlobalTrackVar(const GlobalTrackVar& globalTrackVar);
    std::vector<std::shared_ptr<KeyValue>>& GetTracks();

    // The attribute of the runtime class; throws std::logic_error when that very class
    // declares none (a base class's attribute does not count).
    virtual const APIAttribute& GetAttribute() const = 0;

protected:
    static void CheckDeclaredAttribute(std::type_index runtime, std::type_index declaring, const char* declaringName);
};

}  // namespace VelmoraConnector

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "connector/json/JsonValue.h"
#include "connector/push/ClientPushHandler.h"
#include "connector/push/ObservableHandler.h"
#include "connector/push/ObservablePath.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/store/VelmoraCache.h"

namespace ConnectorCli {

// What a watch is built from: the queue it asks through, the pushes it hears, the cache its
// cached requests file answers in, and where each delivered answer goes.
struct WatchContext {
    std::shared_ptr<VelmoraConnector::QueueExecutor> Queue;
    std::shared_ptr<VelmoraConnector::ClientPushHandler> Pushes;
    std::shared_ptr<VelmoraConnector::VelmoraCache> Cache;
    std::optional<double> IntervalSeconds;
    // An answer as JSON, or none when the request failed.
    std::function<void(const VelmoraConnector::ObservablePath& path, const std::optional<VelmoraConnector::JsonValue>&)>
        Deliver;
};

// The request observable that watches `path` ("chats", "chats/chatThread/77",
// "friends/friendList", "friends/onlineStatus[/ID]"): cached where the request is cacheable.
// std::invalid_argument for a path nothing watches.
class WatchTargets {
public:
    static std::unique_ptr<VelmoraConnector::ObservableHandler> Make(const VelmoraConnector::ObservablePath& path,
                                                                     const WatchContext& context);
    static const char* Paths();  // for help texts
};

}  // namespace ConnectorCli

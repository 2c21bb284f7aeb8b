#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "connector/ConnectorConfig.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/records/SessionUser.h"
#include "connector/store/FilePersistence.h"

namespace CentreDemo {

// The demo's connector: the queue built from a connector config, with the connector's file
// store when a store folder is given, and the demo's login. The host runs the queue's Update
// once per frame.
class DemoConnector {
public:
    // Throws std::exception with a message fit for the user when the store cannot be used.
    DemoConnector(const VelmoraConnector::ConnectorConfig& config, const std::optional<std::string>& storeDir);

    const std::shared_ptr<VelmoraConnector::QueueExecutor>& Queue() const { return queue_; }
    bool KeepsLogin() const { return store_ != nullptr; }

    // Logs the queue in without waiting: the config's user and session when it has them, else the
    // login kept (encrypted) in the store from an earlier run, else a registration queued now and
    // kept in the store when it is answered. Requests that need a login wait in the queue until
    // then. `done` gets an error message or none, and whether a new user was registered; it runs
    // at once when no registration is needed, else from a later Update.
    void BeginLogIn(std::function<void(std::optional<std::string> failure, bool registered)> done);

private:
    // The login kept from an earlier run, or null when there is none that can be read.
    std::shared_ptr<VelmoraConnector::SessionUser> KeptLogin() const;
    // Where a kept login lies that cannot be read: in its place, or where the store set it aside.
    std::optional<std::string> UnreadableLogin() const;

    VelmoraConnector::ConnectorConfig config_;
    std::shared_ptr<VelmoraConnector::FilePersistence> store_;
    std::shared_ptr<VelmoraConnector::QueueExecutor> queue_;
};

}  // namespace CentreDemo

#pragma once

#include <memory>
#include <utility>

#include "connector/push/ClientPushHandler.h"

namespace VelmoraConnector {

// Something that receives pushes from a push service and hands them to a ClientPushHandler.
class ClientPushReceiver {
public:
    explicit ClientPushReceiver(std::shared_ptr<ClientPushHandler> clientPushHandler)
        : clientPushHandler_(std::move(clientPushHandler)) {}
    virtual ~ClientPushReceiver() = default;

    ClientPushHandler& Handler() { return *clientPushHandler_; }

protected:
    std::shared_ptr<ClientPushHandler> clientPushHandler_;
};

}  // namespace VelmoraConnector

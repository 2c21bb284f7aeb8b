#pragma once

#include <memory>

#include "connector/request/RawRequest.h"
#include "connector/response/Callbacks.h"

namespace VelmoraConnector {

// A request parked until somebody is logged in.
struct WaitingForLoginRequest {
    std::shared_ptr<RawRequest> Request;
    InternalRequestReceiver Receiver;
};

}  // namespace VelmoraConnector

#pragma once

#include <memory>

#include "connector/response/Callbacks.h"

namespace VelmoraConnector {

class RawRequest;

// A request parked until somebody is logged in.
struct WaitingForLoginRequest {
    std::shared_ptr<RawRequest> Request;
    InternalRequestReceiver Receiver;
};

}  // namespace VelmoraConnector

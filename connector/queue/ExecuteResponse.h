#pragma once

#include <memory>

#include "connector/crypto/SerializedRequest.h"
#include "connector/transport/HttpResponse.h"

namespace VelmoraConnector {

// A sent request: the transfer being awaited and the encrypted form that was sent (its
// key and vector decrypt the answer).
struct ExecuteResponse {
    std::shared_ptr<HttpResponse> Response;
    SerializedRequest Request;
};

}  // namespace VelmoraConnector

#pragma once

#include <memory>
#include <string>

#include "connector/crypto/Bytes.h"
#include "connector/transport/HttpHeaders.h"
#include "connector/transport/HttpResponse.h"

namespace VelmoraConnector {

// The transport the queue sends through.
class HttpExecutor {
public:
    virtual ~HttpExecutor() = default;
    // POSTs `body` as is with `headers` in order; returns at once with the transfer under
    // way. Errors while setting the transfer up are thrown.
    virtual std::shared_ptr<HttpResponse> Request(const std::string& url, const Bytes& body,
                                                  const HttpHeaders& headers) = 0;
};

}  // namespace VelmoraConnector

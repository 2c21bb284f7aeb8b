#pragma once

#include <memory>
#include <string>

#include "connector/crypto/Bytes.h"
#include "connector/transport/FormPart.h"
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
    // A multipart/form-data POST of `parts` in order (image uploads to storage addresses).
    // A transport that cannot send forms throws std::logic_error.
    virtual std::shared_ptr<HttpResponse> PostForm(const std::string& url, const FormParts& parts,
                                                   const HttpHeaders& headers);
    // A GET whose answer body is kept as bytes (image downloads). A transport that cannot
    // send GETs throws std::logic_error.
    virtual std::shared_ptr<HttpResponse> Get(const std::string& url, const HttpHeaders& headers);
};

}  // namespace VelmoraConnector

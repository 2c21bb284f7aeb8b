#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "connector/response/Error.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

// The caller's receiver of one request: exactly one of the two is non-null.
template <class T>
using RequestReceiver = std::function<void(std::shared_ptr<T> response, std::shared_ptr<Error> error)>;

// Observer of every successful answer to requests of the classes it listens to.
using ResponseListener = std::function<void(std::type_index request, std::shared_ptr<Response> response)>;

// The queue's receiver before typed decoding: the decrypted body, or an error.
using InternalRequestReceiver = std::function<void(const std::string& responseBody, std::shared_ptr<Error> error)>;

using FuncVoid = std::function<void()>;

}  // namespace VelmoraConnector

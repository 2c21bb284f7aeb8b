#pragma once

#include <memory>

#include "connector/transport/HttpExecutor.h"
#include "connector/transport/HttpTransportOptions.h"

namespace VelmoraConnector {

class HttpExecutorFactory {
public:
    // The default transport (libcurl, system CAs).
    static std::shared_ptr<HttpExecutor> Create();
    static std::shared_ptr<HttpExecutor> Create(const HttpTransportOptions& options);
};

}  // namespace VelmoraConnector

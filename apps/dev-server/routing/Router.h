#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/routing/RequestContext.h"

namespace DevServer {

// URI -> handler. A handler returns the answer record or throws ServerFailure.
class Router {
public:
    using Handler = std::function<nlohmann::json(const RequestContext&)>;
    struct Route {
        bool RequiresLogin = true;
        Handler Handle;
    };

    void Add(const std::string& uri, bool requiresLogin, Handler handler);
    // Finds a route by the URI as it arrived; the "/kestro/" forms reach the "/common/" routes.
    const Route* Find(const std::string& uri) const;

    // The URI without leading slashes and with every "/kestro/" read as "/common/".
    static std::string Canonical(std::string uri);

private:
    std::map<std::string, Route> routes_;
};

}  // namespace DevServer

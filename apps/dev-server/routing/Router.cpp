/*
 * Stores and looks up handlers by a canonical spelling of the URI; Add and Find both apply it, so
 * "/app/kestro/list" finds the route added as "app/common/list".
 */
#include "apps/dev-server/routing/Router.h"

#include <stdexcept>
#include <utility>

namespace DevServer {

void Router::Add(const std::string& uri, bool requiresLogin, Handler handler) {
    // emplace keeps an existing route, so without this test a second handler would be dropped
    // silently.
    if (!routes_.emplace(Canonical(uri), Route{requiresLogin, std::move(handler)}).second) {
        throw std::logic_error("route registered twice: " + uri);
    }
}

const Router::Route* Router::Find(const std::string& uri) const {
    // The returned pointer stays valid when more routes are added, since a std::map does not move
    // its elements.
    auto it = routes_.find(Canonical(uri));
    return it == routes_.end() ? nullptr : &it->second;
}

std::string Router::Canonical(std::string uri) {
    while (!uri.empty() && uri.front() == '/') uri.erase(uri.begin());
    static const std::string rewritten = "/kestro/";
    static const std::string original = "/common/";
    for (auto at = uri.find(rewritten); at != std::string::npos; at = uri.find(rewritten, at + original.size())) {
        uri.replace(at, rewritten.size(), original);
    }
    return uri;
}

}  // namespace DevServer

/*
 * Hands out share links and counts their openings, using two front ends: Register adds the
 * protocol calls to the router, and Install adds the plain GET route to the HTTP server. Both work
 * on the same share table.
 */
#include "apps/dev-server/handlers/ShareHandlers.h"

#include <httplib.h>

namespace DevServer {

void ShareHandlers::Register(Router& router) {
    router.Add("sharethelove/createLink", true, [this](const RequestContext& r) {
        // The path must stay in step with the route in Install, or links handed out would lead
        // nowhere.
        return nlohmann::json{{"status", "OK"}, {"link", baseUrl_.Get() + "dev/share/" + shares_.CodeOf(r.UserId)}};
    });
    router.Add("sharethelove/installCount", true, [this](const RequestContext& r) {
        return nlohmann::json{{"status", "OK"}, {"installCount", shares_.Installs(r.UserId)}};
    });
}

void ShareHandlers::Install(httplib::Server& server) {
    // Takes 1 to 32 lowercase hex digits; other paths do not reach this handler.
    server.Get("/dev/share/([0-9a-f]{1,32})", [this](const httplib::Request& req, httplib::Response& res) {
        const bool counted = shares_.CountInstall(req.matches[1]);
        res.status = counted ? 200 : 404;
        res.set_content(counted ? "installed\n" : "no such link\n", "text/plain");
    });
}

}  // namespace DevServer

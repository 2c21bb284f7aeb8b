#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace DevServer {

// What a handler gets: the decrypted request and who sent it.
struct RequestContext {
    std::string Uri;             // as the client signed it, "/kestro/" folded back to "/common/"
    const nlohmann::json& Body;  // the request object
    std::int64_t UserId = 0;     // the logged-in user; 0 for requests that need no login
    std::string Session;         // the session the request carried
    std::int64_t NowMs = 0;
};

}  // namespace DevServer

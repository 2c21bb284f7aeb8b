#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "apps/dev-server/state/ImageTable.h"
#include "apps/dev-server/state/StateStore.h"

namespace httplib {
class Server;
}

namespace DevServer {

// The storage addresses that begin-upload hands out, outside the encrypted protocol as a
// storage service's are: the multipart form POST of an upload (its "uploadToken" field is
// the proof) and the GET of a completed image with an ETag, answering 304 on a match.
class ImageEndpoints {
public:
    using Clock = std::function<std::int64_t()>;

    ImageEndpoints(StateStore& store, std::size_t maxImageBytes, Clock clock);
    // Installs the routes; must come before any catch-all route of the server.
    void Install(httplib::Server& server);

    // Whether an If-None-Match value (one tag, a list, or "*") matches `etag`.
    static bool Matches(const std::string& ifNoneMatch, const std::string& etag);

private:
    ImageTable images_;
    std::size_t maxImageBytes_;
    Clock clock_;
};

}  // namespace DevServer

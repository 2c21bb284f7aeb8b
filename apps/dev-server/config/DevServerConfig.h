#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/dev-server/config/CommerceCatalog.h"

namespace DevServer {

// The secrets the server shares with its clients, taken from the very file a connector host
// reads (and read by the connector's own parser), so both sides cannot disagree on it.
struct DevServerConfig {
    std::vector<std::uint8_t> SharedKey;  // AES key of request and answer bodies
    std::string SigningSalt;
    std::string SessionFallback;
    std::int32_t ApplicationId = 0;  // 0: the application is known by its key
    std::string ApplicationKey;
    CommerceCatalog Commerce;  // the file's "commerce" member (the connector ignores it)

    // Throws naming the file and the member that is missing or malformed.
    static DevServerConfig Load(const std::filesystem::path& file);
};

}  // namespace DevServer

#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "apps/connector-cli/ClientSetup.h"

namespace ConnectorCli {

// "image get" and "image upload": the connector's image helpers against storage addresses,
// through the same transport (and trusted CA) as the queue.
class ImageCommands {
public:
    struct GetOptions {
        std::string Url;
        std::optional<std::string> ETag;
        std::optional<std::string> OutFile;  // the downloaded bytes, as they came, when FOUND
        std::chrono::milliseconds Timeout{60000};
    };
    // Prints {"status":...,"cacheKey":...,"width":...,"height":...,"error":...}; exit 0 for
    // FOUND, NOT_MODIFIED and NOT_FOUND, 1 for ERROR or a time-out.
    static int Get(ClientSetup& client, const GetOptions& options, std::ostream& out, std::ostream& err);

    struct UploadOptions {
        std::string File;
        std::chrono::milliseconds Timeout{60000};
    };
    // Begin upload, the form POST of the file to the address handed out, complete upload;
    // prints the ImageLocation as JSON (exit 0) or "error: MESSAGE (REASON)" (exit 1).
    static int Upload(ClientSetup& client, const UploadOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace ConnectorCli

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Uploaded images: an upload is begun (an id and a one-time token), filled by the multipart
// POST that carries the token, and completed by its owner; only completed images are served.
class ImageTable {
public:
    struct Stored {
        std::string Bytes;
        std::string ETag;
        std::string ContentType;
    };

    explicit ImageTable(StateStore& store);

    // `kind` tells general images ("image") from profile pictures ("avatar"). False when the
    // user already has kMaxOpenUploads begun and not filled.
    bool Begin(const std::string& imageId, std::int64_t userId, const std::string& kind, const std::string& tokenHash,
               std::int64_t nowMs);
    // Fills a begun upload whose token digest matches, once. False when none matches.
    bool Fill(const std::string& imageId, const std::string& tokenHash, const std::string& bytes,
              const std::string& contentType, const std::string& etag, std::int64_t nowMs);
    // Marks the user's filled upload complete. False when the user has no such upload.
    bool Complete(const std::string& imageId, std::int64_t userId);
    // The user's newest filled, not completed upload of `kind`.
    std::optional<std::string> NewestFilled(std::int64_t userId, const std::string& kind);
    std::vector<std::string> Completed(std::int64_t userId, const std::string& kind);
    std::optional<Stored> Read(const std::string& imageId);

    // Begun uploads never filled are dropped after this long.
    static constexpr std::int64_t kPendingLifetimeMs = 60 * 60 * 1000;
    static constexpr std::int64_t kMaxOpenUploads = 20;

private:
    StateStore& store_;
};

}  // namespace DevServer

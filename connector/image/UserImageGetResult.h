#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/image/DecodedImage.h"

namespace VelmoraConnector {

// What an image download came to.
class UserImageGetResult {
public:
    enum class ResultStatus : std::int32_t { FOUND = 0, NOT_FOUND = 1, NOT_MODIFIED = 2, ERROR = 3 };

    ResultStatus Status = ResultStatus::ERROR;
    std::optional<std::string> CacheKey;         // the answer's "ETag"
    std::shared_ptr<DecodedImage> ProfileImage;  // only with FOUND
    std::optional<std::string> ErrorMessage;     // with NOT_FOUND and ERROR

    // "FOUND", "NOT_FOUND", "NOT_MODIFIED" or "ERROR".
    static const char* StatusText(ResultStatus status);
};

}  // namespace VelmoraConnector

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Net {

// One field of a multipart/form-data body. A part with a file name (even an empty one) is
// sent as a file field; without one it is a plain text field.
struct MultipartPart {
    std::string name;
    std::vector<std::uint8_t> data;
    std::optional<std::string> fileName;
    std::optional<std::string> contentType;
};

}  // namespace Net

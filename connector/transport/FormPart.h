#pragma once

#include <optional>
#include <string>
#include <vector>

#include "connector/crypto/Bytes.h"

namespace VelmoraConnector {

// One field of a multipart form POST. With a file name (an empty one included) the field is
// sent as a file; without, as a text field.
struct FormPart {
    std::string name;
    Bytes data;
    std::optional<std::string> fileName;
    std::optional<std::string> contentType;

    static FormPart Text(std::string name, const std::string& value) {
        return FormPart{std::move(name), Bytes(value.begin(), value.end()), std::nullopt, std::nullopt};
    }
    static FormPart File(std::string name, Bytes data, std::string fileName, std::string contentType) {
        return FormPart{std::move(name), std::move(data), std::move(fileName), std::move(contentType)};
    }
};

// The fields of one form, in the order they are sent.
using FormParts = std::vector<FormPart>;

}  // namespace VelmoraConnector

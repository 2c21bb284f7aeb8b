/*
 * Composes the failure message from a reason and a path, and extends the path outwards.
 */
#include "connector/json/DeserializationException.h"

namespace VelmoraConnector {
namespace {
std::string Text(const std::string& reason, const std::string& path) {
    return path.empty() ? reason : reason + " Path '" + path + "'.";
}
}  // namespace

// The base is initialised first, so Text reads `path` before it is moved from.
DeserializationException::DeserializationException(const std::string& reason, std::string path)
    : std::runtime_error(Text(reason, path)), reason_(reason), path_(std::move(path)) {}

DeserializationException DeserializationException::Within(const std::string& member) const {
    std::string path = member;
    // An index takes no dot: "abTests" around "[2]" gives "abTests[2]", and "user" around that
    // gives "user.abTests[2]".
    if (!path_.empty()) path += (path_.front() == '[') ? path_ : "." + path_;
    return DeserializationException(reason_, path);
}

}  // namespace VelmoraConnector

/*
 * Derives two texts from a user's name data: the name without line breaks and the tag.
 */
#include "connector/records/User.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(User)

std::optional<std::string> User::usernameStripped() const {
    if (!username) return std::nullopt;
    std::string stripped;
    stripped.reserve(username->size());
    for (char c : *username) {
        // Each CR or LF is dropped with nothing put in its place, so "ab", CR, LF, "cd" becomes
        // "abcd".
        if (c != '\r' && c != '\n') stripped += c;
    }
    return stripped;
}

std::string User::GetTag() const {
    // Only a null digit tag is replaced by "0000"; an empty one gives just "#".
    return "#" + userNameDigitTag.value_or("0000");
}

}  // namespace VelmoraConnector

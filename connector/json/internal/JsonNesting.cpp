/*
 * Measures bracket depth with a linear scan before the tree parser sees the text, and turns that
 * parser's own exceptions into DeserializationException, so callers have one type to handle.
 */
#include "connector/json/internal/JsonNesting.h"

#include <string>

#include "connector/json/DeserializationException.h"

namespace VelmoraConnector {

bool JsonNesting::Exceeds(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A depth equal to the limit passes: with limit 2, "[[" is accepted and "[[[" is not.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers at depth 0 never get here, so the unsigned count cannot wrap.
            --depth;
        }
    }
    return false;
}

JsonValue JsonNesting::Parse(std::string_view text, const char* what, std::size_t limit) {
    if (Exceeds(text, limit)) {
        throw DeserializationException(std::string(what) + " nests deeper than " + std::to_string(limit) + " levels.");
    }
    try {
        return JsonValue::parse(text);
    } catch (const JsonValue::parse_error& failure) {
        throw DeserializationException(std::string(what) + " is not JSON (syntax error at byte " +
                                       std::to_string(failure.byte) + ").");
    } catch (const JsonValue::exception&) {
        throw DeserializationException(std::string(what) + " is not JSON.");
    }
}

}  // namespace VelmoraConnector

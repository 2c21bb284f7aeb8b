#pragma once

#include <cstddef>
#include <string_view>

#include "connector/json/JsonValue.h"

namespace VelmoraConnector {

// Outside JSON is read as a tree only when it nests no deeper than a tree can be walked
// safely: copying, writing and destroying a tree recurse once per level, so a hostile
// "[[[[..." of a few kilobytes would otherwise exhaust the stack.
class JsonNesting {
public:
    // Far above any real answer or request (they nest below ten levels).
    static constexpr std::size_t kMaxDepth = 512;

    // Whether any array or object in `text` is nested deeper than `limit` (brackets inside
    // strings do not count); one pass, no parse, works on any bytes.
    static bool Exceeds(std::string_view text, std::size_t limit = kMaxDepth);

    // Parses `text`; DeserializationException "<what> is not JSON (syntax error at byte N)."
    // or "<what> nests deeper than N levels." The message never quotes the text: it may
    // hold credentials.
    static JsonValue Parse(std::string_view text, const char* what, std::size_t limit = kMaxDepth);
};

}  // namespace VelmoraConnector

/*
 * Converts paths to and from slash-joined text and compares them element by element. Text() is the
 * shared basis, so a path parsed from a push, which holds texts alone, can match one built with
 * numbers.
 */
#include "connector/push/ObservablePath.h"

#include "connector/request/InvariantText.h"

namespace VelmoraConnector {

std::string ObservablePath::Text(const Element& element) {
    if (const auto* text = std::get_if<std::string>(&element)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&element)) return InvariantText::Of(*number);
    return InvariantText::Of(std::get<double>(element));
}

bool ObservablePath::BeginsWith(const ObservablePath& observablePath) const {
    // A shorter path cannot lie below a longer one, and the check keeps the index below within
    // Path. An empty argument matches any path.
    if (Path.size() < observablePath.Path.size()) return false;
    for (std::size_t i = 0; i < observablePath.Path.size(); ++i) {
        const Element& mine = Path[i];
        const Element& theirs = observablePath.Path[i];
        // Texts against texts need no conversion: the common case of a push against a prefix.
        const auto* a = std::get_if<std::string>(&mine);
        const auto* b = std::get_if<std::string>(&theirs);
        if (a != nullptr && b != nullptr) {
            if (*a != *b) return false;
        } else if (Text(mine) != Text(theirs)) {
            // Reached when at least one side is a number: 77 and "77" both become "77" and match.
            return false;
        }
    }
    return true;
}

bool ObservablePath::operator==(const ObservablePath& other) const {
    // With equal lengths, a prefix match covers every element.
    return Path.size() == other.Path.size() && BeginsWith(other);
}

std::string ObservablePath::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < Path.size(); ++i) {
        if (i > 0) text += '/';
        text += Text(Path[i]);
    }
    return text;
}

ObservablePath ObservablePath::Parse(const std::string& text) {
    ObservablePath path;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        if (slash == std::string::npos) {
            // The rest after the last slash is added even when empty: "a//b" gives "a", "", "b",
            // and an empty text gives one empty element, not an empty path.
            path.Path.emplace_back(text.substr(start));
            return path;
        }
        path.Path.emplace_back(text.substr(start, slash - start));
        start = slash + 1;
    }
}

}  // namespace VelmoraConnector

/*
 * Reads an input script into a list of events ordered by frame. Load reads the file up to its size
 * limit and hands the text to Parse, which splits it into lines, skips blanks and comments and has
 * ParseLine check and fill one event at a time. The first bad line ends the work, and each layer
 * puts its own part in front of the message: the file, the line number, then the reason. Words are
 * views into the script's text, so nothing is copied until an event or a message needs it.
 */
#include "platform/desktop/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Desktop {
namespace {

using Kind = InputScript::Kind;
using Key = InputScript::Key;

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

// The next word of `rest` (which then starts after it and its blanks).
std::string_view NextWord(std::string_view& rest) {
    // At the end of the line the word comes back empty, which the callers report as a missing or
    // unknown value. The word still points into the line, and ParseLine relies on that to find
    // where a verb ends.
    std::size_t end = 0;
    while (end < rest.size() && !Blank(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    while (!rest.empty() && Blank(rest.front())) rest.remove_prefix(1);
    return word;
}

// Accepts a word only if it is a number to its last character: "12x" fails, and so does "1.5" for
// a whole number. A value too large for T fails through the error code. std::from_chars takes no
// leading plus sign, so that is removed first.
template <class T>
bool Number(std::string_view word, T& out) {
    if (word.empty()) return false;
    if (word.front() == '+') word.remove_prefix(1);
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// Well-formed UTF-8: no stray continuation bytes, cut sequences, overlong forms or surrogates.
bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // character, such as a continuation byte.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
        for (std::size_t k = 1; k < n; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // The smallest code point that needs each length, indexed by that length. The bytes C0 80
        // decode to 0, below the 0x80 that two bytes must reach, and are refused as overlong.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

struct Verb {
    std::string_view name;
    Kind kind;
};
// Names match exactly, case included. The message for an unknown event lists them by hand, so a
// new verb belongs there too, and kKeys has the same arrangement. A verb without a case of its own
// in ParseLine is read as one that takes X and Y.
constexpr Verb kVerbs[] = {{"click", Kind::Click}, {"press", Kind::Press},        {"release", Kind::Release},
                           {"move", Kind::Move},   {"text", Kind::Text},          {"key", Kind::Key},
                           {"wheel", Kind::Wheel}, {"clipboard", Kind::Clipboard}};

struct KeyName {
    std::string_view name;
    Key key;
};
constexpr KeyName kKeys[] = {{"Escape", Key::Escape},
                             {"Backspace", Key::Backspace},
                             {"Return", Key::Return},
                             {"Enter", Key::KeypadEnter},
                             {"Ctrl+V", Key::Paste}};

// One line that is neither blank nor a comment; returns what is wrong with it, or "".
std::string ParseLine(std::string_view line, int width, int height, InputScript::Event& event) {
    std::string_view rest = line;
    while (!rest.empty() && Blank(rest.front())) rest.remove_prefix(1);
    std::string_view frameWord = NextWord(rest);
    if (!Number(frameWord, event.frame) || event.frame < 1)
        return "the frame must be a whole number from 1, not '" + std::string(frameWord) + "'";
    std::string_view verb = NextWord(rest);
    const Verb* found =
        std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const Verb& v) { return v.name == verb; });
    if (found == std::end(kVerbs))
        return "unknown event '" + std::string(verb) + "' (click, press, release, move, text, key, wheel, clipboard)";
    event.kind = found->kind;
    const std::string name(verb);
    switch (event.kind) {
        case Kind::Text:
        case Kind::Clipboard: {
            // The rest of the line after the one separator, blanks and all.
            std::size_t at = static_cast<std::size_t>(verb.data() - line.data()) + verb.size();
            // Cut from `line`, not `rest`, because NextWord has already dropped every blank after
            // the verb. In "5 text  hi" the verb ends at 6, so the text starts at 7 and is " hi",
            // with its second blank kept.
            std::string_view text = at < line.size() ? line.substr(at + 1) : std::string_view();
            if (text.empty()) return name + " needs the text after it";
            if (text.size() > InputScript::kMaxText)
                return name + " is longer than " + std::to_string(InputScript::kMaxText) + " bytes";
            if (!ValidUtf8(text)) return name + " is not valid UTF-8";
            event.text = std::string(text);
            // Returns here because the text takes up the whole line; the check for leftover words
            // below would refuse it.
            return "";
        }
        case Kind::Key: {
            std::string_view word = NextWord(rest);
            const KeyName* key =
                std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyName& k) { return k.name == word; });
            if (key == std::end(kKeys))
                return "unknown key '" + std::string(word) + "' (Escape, Backspace, Return, Enter, Ctrl+V)";
            event.key = key->key;
            break;
        }
        case Kind::Wheel: {
            std::string_view word = NextWord(rest);
            // With the limit of 100, "-3" and "+100" pass, while "0", "101" and "1.5" are refused.
            if (!Number(word, event.steps) || event.steps == 0 || std::abs(event.steps) > InputScript::kMaxWheelSteps)
                return "wheel needs a whole number of steps from -" + std::to_string(InputScript::kMaxWheelSteps) +
                       " to " + std::to_string(InputScript::kMaxWheelSteps) + ", not 0, not '" + std::string(word) +
                       "'";
            break;
        }
        default: {
            std::string_view xs = NextWord(rest), ys = NextWord(rest);
            if (!Number(xs, event.x) || !Number(ys, event.y))
                return name + " needs X and Y, not '" + std::string(xs) + " " + std::string(ys) + "'";
            // Phrased as "not inside" so that NaN, which std::from_chars reads as a number, is
            // refused: every comparison with it is false. The far edges are excluded, so in a game
            // 640 wide 639.5 passes and 640 does not.
            if (!(event.x >= 0 && event.x < static_cast<float>(width) && event.y >= 0 &&
                  event.y < static_cast<float>(height)))
                return "the point " + std::string(xs) + " " + std::string(ys) + " lies outside the game's " +
                       std::to_string(width) + "x" + std::to_string(height) + " pixels";
            break;
        }
    }
    // NextWord also removed the blanks after the last word, so trailing spaces do no harm, but "5
    // click 10 20 30" stops at '30'.
    if (!rest.empty()) return "unexpected '" + std::string(rest) + "' at the end";
    return "";
}

}  // namespace

bool InputScript::Parse(std::string_view script, int gameWidth, int gameHeight, std::vector<Event>& events,
                        std::string& error) {
    events.clear();
    // Events gather here and move to the caller only at the end, so a bad line halfway leaves the
    // caller's list empty.
    std::vector<Event> parsed;
    int number = 0;
    while (!script.empty()) {
        std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        // Counted before blank lines and comments are skipped, so the number matches what a text
        // editor shows.
        ++number;
        // Files with Windows line ends leave a carriage return here, which would otherwise become
        // part of a typed text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = 0;
        while (first < line.size() && Blank(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        Event event;
        event.line = number;
        if (std::string why = ParseLine(line, gameWidth, gameHeight, event); !why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        parsed.push_back(std::move(event));
    }
    // Lines may stand in any order of frames. The sort must be stable, as events of the same frame
    // have to keep the order of their lines.
    std::stable_sort(parsed.begin(), parsed.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    events = std::move(parsed);
    return true;
}

bool InputScript::Load(const std::string& path, int gameWidth, int gameHeight, std::vector<Event>& events,
                       std::string& error) {
    events.clear();
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // On some systems a directory opens like a file and fails only on reading, so it is ruled out
    // here. The error code overload keeps the check from throwing.
    if (!in || std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot be read";
        return false;
    }
    // One byte more than the limit: if the buffer fills up, the file is too long, and no more of
    // it has to be read to know.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() means a read error. A file shorter than the buffer sets the end and fail bits as
    // well, and that is the normal case.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        error = path + ": longer than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return false;
    }
    if (!Parse(text, gameWidth, gameHeight, events, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace Desktop

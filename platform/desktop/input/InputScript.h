#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Desktop {

// Input for a repeatable window run, read from a small text file: one event a line,
//
//   FRAME click X Y        press and release (two frames, as a quick click gives)
//   FRAME press X Y        FRAME release X Y        FRAME move X Y
//   FRAME text TEXT        typed text: the rest of the line after one space, UTF-8
//   FRAME key KEY          Escape, Backspace, Return, Enter (keypad) or Ctrl+V (paste)
//   FRAME wheel STEPS      wheel steps, positive away from the user
//   FRAME clipboard TEXT   puts TEXT on the clipboard, as another program's copy would
//   # a comment (whole lines only; blank lines are skipped)
//
// FRAME counts the window's frames from 1; a line's events go in at the start of that frame, in
// the order of the lines. X and Y are game pixels with the origin top-left, as a screenshot of a
// window of the game's size shows them (fractions allowed).
class InputScript {
public:
    enum class Kind { Click, Press, Release, Move, Text, Key, Wheel, Clipboard };
    enum class Key { Escape, Backspace, Return, KeypadEnter, Paste };
    struct Event {
        std::int64_t frame = 0;
        Kind kind = Kind::Click;
        float x = 0, y = 0;  // Click, Press, Release, Move
        std::string text;    // Text, Clipboard
        Key key = Key::Escape;
        int steps = 0;  // Wheel
        int line = 0;   // in the file, for messages

        bool operator==(const Event&) const = default;
    };

    // Text of one line at most, so a script cannot flood the window's event queue.
    static constexpr std::size_t kMaxText = 4096;
    static constexpr int kMaxWheelSteps = 100;
    // A script file's size at most: one that is longer (or endless, like /dev/zero) is refused
    // after reading this much, not read until memory runs out.
    static constexpr std::size_t kMaxFileBytes = 4 << 20;

    // Reads a whole script for a game of the given size. On a bad line returns false with
    // `error` = "line N: what is wrong"; `events` is then left empty.
    static bool Parse(std::string_view script, int gameWidth, int gameHeight, std::vector<Event>& events,
                      std::string& error);
    // The same for a file; `error` also names the file, or says that it cannot be read or is
    // longer than kMaxFileBytes.
    static bool Load(const std::string& path, int gameWidth, int gameHeight, std::vector<Event>& events,
                     std::string& error);
};

}  // namespace Desktop

#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DesktopTest {

// A rectangle of a text dump: game pixels, origin top-left.
struct DumpBox {
    double x = 0, y = 0, width = 0, height = 0;
    double xMax() const { return x + width; }
    double yMax() const { return y + height; }
    // Whether `inner` lies inside this box, give or take `slack` pixels.
    bool Holds(const DumpBox& inner, double slack = 0.01) const {
        return inner.x >= x - slack && inner.y >= y - slack && inner.xMax() <= xMax() + slack &&
               inner.yMax() <= yMax() + slack;
    }
};

// One line of a window's --dump-texts file.
struct DumpedText {
    std::string text;
    DumpBox rect, shown;
    std::string color;                      // "#rrggbbaa"
    std::optional<std::string> background;  // "#rrggbbaa"; none when no image lies behind
};

// Reads a --dump-texts file (platform/desktop/capture/TextDump.h says what it holds). A file
// that cannot be read or a line that does not parse fails the test that reads it.
class TextDumpReader {
public:
    explicit TextDumpReader(const std::filesystem::path& path);

    bool ok() const { return ok_; }
    const std::vector<DumpedText>& texts() const { return texts_; }
    // The first text equal to `text` / holding `part`, or null.
    const DumpedText* Find(std::string_view text) const;
    const DumpedText* FindContaining(std::string_view part) const;
    // Every text, one a line (long ones cut), for failure messages.
    std::string Summary() const;

private:
    bool ok_ = false;
    std::vector<DumpedText> texts_;
};

}  // namespace DesktopTest

/*
 * Keeps one verdict text per name in a single list that lives as long as the process. Set compares
 * a figure with its reference and stores the formatted line, and Print writes the stored lines to
 * stdout and flushes.
 */
#include "AimLines.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace AimLines {
namespace {
struct Line {
    std::string name;
    std::string text;
};
std::vector<Line>& Lines() {
    static std::vector<Line> lines;
    return lines;
}
}  // namespace

void Set(const std::string& name, double figure, double reference, const std::string& unit, double aim,
         Direction direction) {
    // A reference of zero or less gives ratio 0 instead of a division.
    const double ratio = reference > 0 ? figure / reference : 0;
    const bool holds = direction == Direction::AtLeast ? ratio >= aim : ratio <= aim;
    char text[512];
    std::snprintf(text, sizeof text, "AIM %s: %.4g %s vs %.4g %s = %.3f (aim %s%g) %s", name.c_str(), figure,
                  unit.c_str(), reference, unit.c_str(), ratio, direction == Direction::AtLeast ? ">=" : "<=", aim,
                  holds ? "HOLDS" : "MISSED");
    // Overwriting in place keeps a repeated name at its first position.
    for (auto& line : Lines()) {
        if (line.name == name) {
            line.text = text;
            return;
        }
    }
    Lines().push_back({name, text});
}

void Print() {
    for (const auto& line : Lines()) std::printf("%s\n", line.text.c_str());
    std::fflush(stdout);
}
}  // namespace AimLines

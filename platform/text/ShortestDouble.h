#pragma once
#include <string>

namespace Text {

// A double as the shortest text that reads back as the same value, as std::to_chars writes it
// ("0.1", "1e+05", "-2.5e-07"; fixed notation on a tie). Standard libraries without
// floating-point to_chars (libc++ before 14) get the same text from a printf search.
class ShortestDouble {
public:
    // Finite values only; callers spell NaN and infinities themselves.
    static std::string Format(double v);
    // The search used where to_chars is missing: the fewest significant digits of "%.*e" that
    // read back exactly, then the shorter of fixed and scientific notation.
    static std::string FormatByPrintf(double v);
};

}  // namespace Text

#pragma once
#include <string>
#include <string_view>

namespace Text {

// Doubles to and from text as std::to_chars and std::from_chars do it, also where the standard
// library lacks their floating-point forms (libc++ before 14).
class DoubleText {
public:
    // The whole text as one number in from_chars' general form (an optional '-', digits with an
    // optional point and exponent, "inf", "nan"; no '+', no spaces, no hexadecimal). False, and
    // `value` untouched, for anything else or a value out of range.
    static bool Parse(std::string_view text, double& value);
    // The same reading through strtod, used where from_chars is missing.
    static bool ParseByStrtod(std::string_view text, double& value);

    // The shortest text that reads back as the same value, as to_chars writes it ("0.1",
    // "1e+05", "-2.5e-07"; fixed notation on a tie).
    // Finite values only; callers spell NaN and infinities themselves.
    static std::string Shortest(double v);
    // The search used where to_chars is missing: the fewest significant digits of "%.*e" that
    // read back exactly, then the shorter of fixed and scientific notation.
    static std::string ShortestByPrintf(double v);
};

}  // namespace Text

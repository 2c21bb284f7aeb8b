/*
 * Turns booleans, integers and doubles into text that does not depend on the locale. Doubles are
 * split into sign, digits and exponent, then reassembled in fixed or scientific notation.
 */
#include "connector/request/InvariantText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace VelmoraConnector {

std::string InvariantText::Of(bool value) {
    return value ? "True" : "False";
}
std::string InvariantText::Of(std::int64_t value) {
    return std::to_string(value);
}
std::string InvariantText::Of(std::uint64_t value) {
    return std::to_string(value);
}

std::string InvariantText::Of(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Zero is handled here because its sign would be lost in an ordinary comparison.
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // Shortest round-trip digits, then laid out by the exponent.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const auto e = text.find('e');
    // Reads the signed exponent after the "e": "1.2345e+03" gives 3, and the digits become
    // "12345".
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits = text.substr(0, e);
    if (auto point = digits.find('.'); point != std::string::npos) digits.erase(point, 1);

    std::string out;
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
            out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
            // 1500 has digits "15" and exponent 3, so two zeros are appended and no point is
            // written.
            out = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            // Digits "12345" with exponent 3 split after the fourth digit, giving "1234.5".
            out = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                  digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits, so 0.00001 becomes "1E-05".
        if (magnitude < 10) out += "0";
        out += std::to_string(magnitude);
    }
    return sign + out;
}

}  // namespace VelmoraConnector

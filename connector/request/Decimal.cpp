/*
 * Writes a scaled integer as decimal text by placing the point in its digit string, so no
 * floating-point rounding occurs.
 */
#include "connector/request/Decimal.h"

namespace VelmoraConnector {

std::string Decimal::ToString() const {
    const bool negative = unscaled < 0;
    // Through unsigned so the most negative value does not overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(unscaled) : static_cast<std::uint64_t>(unscaled);
    const std::string digits = std::to_string(magnitude);
    // A zero or negative scale prints the bare integer.
    const std::size_t places = scale > 0 ? static_cast<std::size_t>(scale) : 0;

    std::string text;
    if (negative) text.push_back('-');
    if (places == 0) return text + digits;
    const std::size_t whole = digits.size() > places ? digits.size() - places : 0;
    if (whole == 0) {
        text.push_back('0');
    } else {
        text.append(digits, 0, whole);
    }
    text.push_back('.');
    // Fills the gap after the point: unscaled -5 with scale 2 has one digit for two places, so one
    // zero is added and the result is "-0.05".
    for (std::size_t pad = digits.size(); pad < places; ++pad) text.push_back('0');
    text.append(digits, whole, std::string::npos);
    return text;
}

}  // namespace VelmoraConnector

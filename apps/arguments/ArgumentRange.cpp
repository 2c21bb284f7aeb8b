/*
 * Turns range checks into CLI11 validators: each range factory wraps its check in a lambda that
 * holds copies of the bounds, and prints the same bounds as the description. A check returns an
 * empty string for a valid text and the message otherwise, which is how CLI11 tells a pass from a
 * failure. The two integer checks share one template, while decimals go through Text::DoubleText.
 */
#include "apps/arguments/ArgumentRange.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "platform/text/DoubleText.h"

namespace AppArguments {
namespace {

template <class T>
std::string WholeMessage(T lo, T hi) {
    return "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

// Plain digits where they fit (1000000000, not 1e+09).
std::string DecimalText(double v) {
    std::ostringstream s;
    s << std::setprecision(12) << v;
    return s.str();
}

template <class T>
std::string CheckInteger(const std::string& text, T lo, T hi) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, so "+5" fails; "12x" stops at the x, leaving
    // ptr short of end; a number too big for T sets ec. An unsigned T refuses "-1" instead of
    // wrapping it to a huge value.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < lo || value > hi) return WholeMessage(lo, hi);
    return {};
}

}  // namespace

std::string ArgumentRange::CheckWhole(const std::string& text, std::int64_t lo, std::int64_t hi) {
    return CheckInteger(text, lo, hi);
}

std::string ArgumentRange::CheckUnsigned(const std::string& text, std::uint64_t lo, std::uint64_t hi) {
    return CheckInteger(text, lo, hi);
}

std::string ArgumentRange::CheckDecimal(const std::string& text, double lo, double hi) {
    const std::string message = "must be a number from " + DecimalText(lo) + " to " + DecimalText(hi);
    double value = 0;
    // A nan is neither below lo nor above hi, so isfinite has to turn it away.
    if (!Text::DoubleText::Parse(text, value) || !std::isfinite(value) || value < lo || value > hi) return message;
    return {};
}

CLI::Validator ArgumentRange::Whole(std::int64_t lo, std::int64_t hi) {
    return CLI::Validator([lo, hi](std::string& text) { return CheckWhole(text, lo, hi); },
                          "[" + std::to_string(lo) + " - " + std::to_string(hi) + "]");
}

CLI::Validator ArgumentRange::Unsigned(std::uint64_t lo, std::uint64_t hi) {
    return CLI::Validator([lo, hi](std::string& text) { return CheckUnsigned(text, lo, hi); },
                          "[" + std::to_string(lo) + " - " + std::to_string(hi) + "]");
}

CLI::Validator ArgumentRange::Decimal(double lo, double hi) {
    return CLI::Validator([lo, hi](std::string& text) { return CheckDecimal(text, lo, hi); },
                          "[" + DecimalText(lo) + " - " + DecimalText(hi) + "]");
}

CLI::Validator ArgumentRange::NonEmpty() {
    return CLI::Validator(
        [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "");
}

}  // namespace AppArguments

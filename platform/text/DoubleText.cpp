/*
 * Converts doubles to and from text. Where the standard library has floating-point charconv, the
 * two main entry points call it directly; elsewhere they hand over to the strtod and printf
 * versions, which are compiled on either path and rebuild the same grammar and layout by hand. No
 * state is kept between calls.
 */
#include "platform/text/DoubleText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <version>

namespace Text {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define RINGTOWER_HAS_FLOAT_CHARCONV 1
#endif

bool DoubleText::Parse(std::string_view text, double& value) {
#ifdef RINGTOWER_HAS_FLOAT_CHARCONV
    // Reading into a local keeps the caller's value untouched when the text is refused.
    double read = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, read);
    // Comparing ptr with end refuses trailing characters: "1.5x" stops at the x.
    if (text.empty() || ec != std::errc{} || ptr != end) return false;
    value = read;
    return true;
#else
    return ParseByStrtod(text, value);
#endif
}

bool DoubleText::ParseByStrtod(std::string_view text, double& value) {
    std::string_view body = text;
    // Only one '-' is dropped, so "--1" fails the first-character test below.
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    // strtod also takes what from_chars refuses: spaces, '+', hexadecimal.
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.' ||
                          body.front() == 'i' || body.front() == 'I' || body.front() == 'n' || body.front() == 'N'))
        return false;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
    // strtod needs a terminating NUL, which a string_view doesn't promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old ERANGE would
    // look like a new one.
    errno = 0;
    const double read = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Out of range: from_chars reports it for overflow and for underflow to zero alike.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return false;
    value = read;
    return true;
}

std::string DoubleText::Shortest(double v) {
#ifdef RINGTOWER_HAS_FLOAT_CHARCONV
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    return ShortestByPrintf(v);
#endif
}

std::string DoubleText::ShortestByPrintf(double v) {
    // "%.*e" gives d.ddde±XX, correctly rounded; 17 significant digits always read back.
    char buf[40];
    // Precision counts digits after the point, so 0 to 16 tries 1 to 17 significant digits.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    std::string_view text(buf);
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    scientific += text.substr(e, 2);  // "e+" or "e-"
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // Exponents have at least two digits, as printf writes them: 5 becomes "05".
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    std::string fixed;
    // Digits before the point in fixed notation: 1234.5 has exponent 3, so 4, and "12345" splits
    // into "1234.5".
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
        // As long as the digits padded with zeros, and closer: the integer's own digits.
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", negative ? -v : v);
        fixed = whole;
    } else {
        fixed = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    if (digits == "0") fixed = "0";
    // 100000 gives "1e+05", five characters against six; 0.1 stays fixed, three against five for
    // "1e-01".
    return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace Text

/*
 * Splits a URL query at '&' and '=', decodes each piece and sorts it by key. Known game options
 * become command-line arguments, the page's own keys (data, speed, stats) set fields, and the rest
 * are collected as ignored. Parsing never stops early: a bad value sets error and leaves its field
 * as it was, so the caller must look at error before using the result.
 */
#include "apps/ringtower/web/PageQuery.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace RingtowerApp {
namespace {

// Names are compared exactly, case included, after decoding.
constexpr std::array<std::string_view, 12> kOptions = {"seed",         "frames",       "autoplay",     "levels",
                                                       "player",       "miss-rate",    "timing-noise", "max-games",
                                                       "stall-frames", "claim-chests", "video-result", "video-delay"};
constexpr std::size_t kMaxSaveName = 64;
constexpr int kMaxSpeed = 64;

// The digit's value from 0 to 15 in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// application/x-www-form-urlencoded: '+' is a space, %XX a byte; a stray '%' stays as it is.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // For %2F this is 2 * 16 + 15 = 47, a slash.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // Steps over the two digits; the loop's own increment passes the '%'.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The name becomes a folder's name, so separators and dots are refused, as is an empty name.
bool SaveNameFits(const std::string& name) {
    return !name.empty() && name.size() <= kMaxSaveName && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

}  // namespace

PageQuery PageQuery::Parse(std::string_view query) {
    PageQuery q;
    q.arguments.emplace_back("ringtower");
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        // Decoded only after the split, so an encoded '&' or '=' inside a value stays part of it.
        const std::string key = Decode(part.substr(0, eq));
        const bool hasValue = eq != std::string_view::npos;
        const std::string value = hasValue ? Decode(part.substr(eq + 1)) : std::string();
        if (key == "data") {
            if (SaveNameFits(value))
                q.save = value;
            else
                q.error = "data must name a save with 1 to 64 letters, digits, '-' or '_'";
        } else if (key == "speed") {
            // The whole value must be digits in range: "8x" leaves ptr short of the end, and a
            // number too big for int sets ec.
            int speed = 0;
            const char* end = value.data() + value.size();
            const auto [ptr, ec] = std::from_chars(value.data(), end, speed);
            if (value.empty() || ec != std::errc{} || ptr != end || speed < 1 || speed > kMaxSpeed)
                q.error = "speed must be a whole number from 1 to " + std::to_string(kMaxSpeed);
            else
                q.speed = speed;
        } else if (key == "stats") {
            q.stats = true;
        } else if (std::find(kOptions.begin(), kOptions.end(), key) != kOptions.end()) {
            // Key and value stay one argument, so a value with spaces or leading dashes cannot
            // turn into another option. A key without '=' becomes a bare flag.
            q.arguments.push_back("--" + key + (hasValue ? "=" + value : std::string()));
        } else {
            q.ignored.push_back(key);
        }
    }
    return q;
}

}  // namespace RingtowerApp

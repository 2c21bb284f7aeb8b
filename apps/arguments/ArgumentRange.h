#pragma once
#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

namespace AppArguments {

// The one place where a number of a tool's command line meets its range, for every tool alike.
// Each check parses the whole text itself (no sign tricks, no trailing garbage, no nan or inf)
// and, on failure, says in one short line which values the argument takes; CLI11 puts the
// argument's name in front. The help shows every range as "[LOW - HIGH]" after the type.
struct ArgumentRange {
    // A whole number from lo to hi.
    static CLI::Validator Whole(std::int64_t lo, std::int64_t hi);
    // A whole number from lo to hi, for unsigned arguments such as the seed.
    static CLI::Validator Unsigned(std::uint64_t lo, std::uint64_t hi);
    // A finite decimal number from lo to hi.
    static CLI::Validator Decimal(double lo, double hi);
    // Any text but the empty one (a folder, a file).
    static CLI::Validator NonEmpty();

    // The checks themselves: an empty string when the text is valid, else the message.
    static std::string CheckWhole(const std::string& text, std::int64_t lo, std::int64_t hi);
    static std::string CheckUnsigned(const std::string& text, std::uint64_t lo, std::uint64_t hi);
    static std::string CheckDecimal(const std::string& text, double lo, double hi);
};

}  // namespace AppArguments

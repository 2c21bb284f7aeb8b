// Backslash escapes in table values, read as a regular-expression pattern reads them.
#include <gtest/gtest.h>

#include "centre/localisation/EscapeDecoder.h"

namespace VokCenterTool::Tests {
namespace {

TEST(EscapeDecoder, DecodesTheRegularExpressionEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(a\nb\tc\rd)", "a\nb\tc\rd"},
        {R"(\a\b\e\f\v)", "\a\b\x1B\f\v"},
        {R"(\u00e9t\u00C9)", "\xC3\xA9t\xC3\x89"},
        {R"(\u03a9\u0416)", "\xCE\xA9\xD0\x96"},                 // Greek Omega, Cyrillic Zhe
        {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},                 // a surrogate pair makes one emoji
        {R"(\ud83d!)", "\xEF\xBF\xBD!"},                         // a lone high surrogate
        {R"(\ude00)", "\xEF\xBF\xBD"},                           // a lone low surrogate
        {R"(\x41\x7e\xe9)", "A~\xC3\xA9"},                       // \xHH is a code point, written in UTF-8
        {R"(\101\0x\7\1234)", std::string("A\0x\a", 4) + "S4"},  // octal: at most three digits
        {R"(\cA\cz\c[)", "\x01\x1A\x1B"},
        {R"(\\ \" \. \{ \})", R"(\ " . { })"},
        {"\\\n", "\n"},
        {"plain text, no escapes", "plain text, no escapes"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(EscapeDecoder::Decode(in), out) << in;
}

// What a pattern engine would refuse is kept as written, so one slip does not lose the table.
TEST(EscapeDecoder, KeepsWhatNamesNoEscape) {
    const std::vector<std::string> kept = {
        R"(\q)",   R"(\8)", R"(\_)",  R"(\u12)", R"(\u12g4)",  R"(\x4)",
        R"(\xzz)", R"(\c)", R"(\c1)", "end\\",   "\\\xC3\xA9",
    };
    for (const std::string& in : kept) EXPECT_EQ(EscapeDecoder::Decode(in), in) << in;
    EXPECT_EQ(EscapeDecoder::Decode(R"(\u12\n)"), "\\u12\n") << "decoding goes on after a kept escape";
}

}  // namespace
}  // namespace VokCenterTool::Tests

// Doubles as their shortest exact text, with and without floating-point to_chars.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <version>

#include <gtest/gtest.h>

#include "platform/text/DoubleText.h"

using ::Text::DoubleText;  // Engine::Text (a label) may be in view in a unity batch

namespace {

TEST(DoubleText, WritesTheShortestTextThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.3333333333333333"},
        {0.30000000000000004, "0.30000000000000004"},
        {10000.0, "10000"},  // a tie between notations goes to fixed
        {100000.0, "1e+05"},
        {123456.0, "123456"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {1e-7, "1e-07"},
        {0.001, "0.001"},
        {-2.5e-7, "-2.5e-07"},
        {1234.5678, "1234.5678"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {9007199254740993.0, "9007199254740992"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DoubleText::ShortestByPrintf(c.value), c.text);
        EXPECT_EQ(DoubleText::Shortest(c.value), c.text);
    }
}

// Where the library has to_chars, the search writes exactly its text for any value.
TEST(DoubleText, TheSearchMatchesToCharsOnRandomBitPatterns) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(DoubleText::ShortestByPrintf(v), std::string(buf, r.ptr)) << bits;
    }
#else
    GTEST_SKIP() << "no floating-point to_chars in this standard library";
#endif
}

// Both readings take exactly the texts of from_chars' general form, as a whole.
TEST(DoubleText, ReadsTheWholeTextAsOneNumber) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"0", true, 0},       {"-0", true, -0.0},       {"2.5", true, 2.5},   {".5", true, 0.5},
        {"1.", true, 1},      {"1e3", true, 1000},      {"1E-2", true, 0.01}, {"0.1", true, 0.1},
        {"007", true, 7},     {"1e-310", true, 1e-310},  // subnormal, still a value
        {"", false, 0},       {"-", false, 0},          {"+1", false, 0},     {" 1", false, 0},
        {"1 ", false, 0},     {"0x10", false, 0},       {"-0x1p3", false, 0}, {"1e", false, 0},
        {"e5", false, 0},     {"1,5", false, 0},        {"1e400", false, 0},  {"--1", false, 0},
        {"1e-400", false, 0},  // too small for any double
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool (*parse)(std::string_view, double&) : {&DoubleText::Parse, &DoubleText::ParseByStrtod}) {
            double value = 42;
            ASSERT_EQ(parse(c.text, value), c.read);
            if (c.read) {
                EXPECT_EQ(value, c.value);
                EXPECT_EQ(std::signbit(value), std::signbit(c.value));
            } else {
                EXPECT_EQ(value, 42);
            }
        }
    }
    double value = 0;
    EXPECT_TRUE(DoubleText::ParseByStrtod("inf", value) && std::isinf(value));
    EXPECT_TRUE(DoubleText::ParseByStrtod("-nan", value) && std::isnan(value));
}

}  // namespace

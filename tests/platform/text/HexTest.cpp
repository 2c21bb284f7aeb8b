/*
 * Checks reading single hex digits and writing byte lists as hex text.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/Hex.h"

namespace {

using ::Text::Hex;  // Engine::Text (a label) may be in view in a unity batch

TEST(Hex, DigitsOfEitherCaseAndNothingElse) {
    EXPECT_EQ(Hex::Digit('0'), 0);
    EXPECT_EQ(Hex::Digit('9'), 9);
    EXPECT_EQ(Hex::Digit('a'), 10);
    EXPECT_EQ(Hex::Digit('F'), 15);
    // Most of these border the digit and letter ranges, so an off-by-one bound fails here; '\xff'
    // is negative where char is signed.
    for (char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xff'}) EXPECT_EQ(Hex::Digit(c), -1) << int(c);
}

TEST(Hex, EncodesEveryByteInTheCaseAsked) {
    const std::vector<std::uint8_t> bytes{0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(Hex::Encode(bytes, Hex::Case::Lower), "000fa5ff");
    EXPECT_EQ(Hex::Encode(bytes, Hex::Case::Upper), "000FA5FF");
    EXPECT_EQ(Hex::Encode({}, Hex::Case::Upper), "");
}

}  // namespace

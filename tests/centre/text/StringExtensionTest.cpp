#include <gtest/gtest.h>

#include "centre/text/StringExtension.h"

namespace VokCenterTool {
namespace {

TEST(StringExtension, Utf8CheckRefusesMalformedBytes) {
    const std::pair<std::string, bool> cases[] = {
        {"plain", true},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
        {"\xff", false},
        {"\xc3", false},              // cut short
        {"\xc0\xaf", false},          // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\x80", false},              // stray continuation
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(StringExtension::IsValidUtf8(text), valid) << text;
}

}  // namespace
}  // namespace VokCenterTool

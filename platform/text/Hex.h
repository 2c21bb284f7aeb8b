#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Text {

// Bytes as hexadecimal text and back: keys, vectors and digests on the wire and in logs, colours
// in content ("#RRGGBB"). The one place that spells the digits.
class Hex {
public:
    enum class Case { Lower, Upper };

    // The value of one hexadecimal digit (either case), or -1 for any other character.
    static int Digit(char c);
    static std::string Encode(std::span<const std::uint8_t> bytes, Case letters);
};

}  // namespace Text

/*
 * Turns bytes into hexadecimal text, two digits per byte, and reads single digits back to their
 * values.
 */
#include "platform/text/Hex.h"

namespace Text {

int Hex::Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Hex::Encode(std::span<const std::uint8_t> bytes, Case letters) {
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    const char* digits = letters == Case::Upper ? kUpper : kLower;
    std::string hex(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The high four bits go first, so the byte 0xAF in lower case becomes 'a' and then 'f'.
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return hex;
}

}  // namespace Text

#pragma once
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace RingtowerTest {

// A name for a case of a parameterised test made of the words and numbers of a text, as
// GoogleTest allows them (letters, digits, underscores), so the CTest name says what the case is
// and stays the same from build to build: CaseName("line 2: the frame", 3) is "Line2TheFrame_3".
// A negative number keeps its sign as "Minus"; the index, when given, keeps names unique.
inline std::string CaseName(std::string_view text, long index = -1) {
    std::string name;
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size() && name.size() < 48; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c)) {
            // Two numbers in a row stay apart: "6 8" is "6_8", "0.5" is "0_5".
            if (wordStart && std::isdigit(c) && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
                name += '_';
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else {
            if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))
                name += "Minus";
            wordStart = true;
        }
    }
    if (name.empty()) name = "Case";
    if (index >= 0) name += "_" + std::to_string(index);
    return name;
}

// A number in its shortest form for a case name: 0.3, not 0.300000.
inline std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace RingtowerTest

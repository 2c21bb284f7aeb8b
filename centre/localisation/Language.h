#pragma once
#include <cstdint>

namespace VokCenterTool {

// The centre's languages; the value indexes the culture-name table.
enum class Language : std::int32_t {
    EN_US = 0,
    PT_BR = 1,
    ES = 2,
    NO = 3,
    DE = 4,
    FR = 5,
    DA = 6,
    SV = 7,
    TR = 8,
    IT = 9,
    NL = 10,
    RU = 11,
    PL = 12,
    FI = 13,
    EL = 14,
};

inline constexpr int kLanguageCount = 15;

}  // namespace VokCenterTool

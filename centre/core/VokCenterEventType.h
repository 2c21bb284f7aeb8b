#pragma once
#include <cstdint>
#include <string>

namespace VokCenterTool {

enum class VokCenterEventType : std::int32_t {
    VokCenterOpen = 0,
    VokCenterClose = 1,
    ToggleOn = 2,
    ToggleOff = 3,
    Interaction = 4,
};

// The member's name ("Interaction"); a number outside the enumeration prints as that number.
std::string ToString(VokCenterEventType type);

}  // namespace VokCenterTool

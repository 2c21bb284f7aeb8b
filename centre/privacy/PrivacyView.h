/*
 * Numbers the two privacy screens, with the terms notice first.
 */
#pragma once
#include <cstdint>

namespace VokCenterTool {

enum class PrivacyView : std::int32_t {
    Terms = 0,
    DataManagement = 1,
};

}  // namespace VokCenterTool

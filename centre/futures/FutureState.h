/*
 * Pending leads to Processing, Success or Error; the last two are final.
 */
#pragma once
#include <cstdint>

namespace VokCenterTool {

enum class FutureState : std::int32_t { Pending = 0, Processing = 1, Success = 2, Error = 3 };

}  // namespace VokCenterTool

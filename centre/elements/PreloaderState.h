/*
 * States of the loading indicator; Error alone starts a timed hide.
 */
#pragma once
#include <cstdint>

namespace VokCenterTool {

enum class PreloaderState : std::int32_t {
    Hidden = 0,
    Loading = 1,
    Error = 2,
};

}  // namespace VokCenterTool

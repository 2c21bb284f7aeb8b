#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

// One integer parameter of a custom analytics event. The name must outlive the call only.
struct AnalyticsParameter {
    std::string_view name;
    std::int32_t value = 0;
};

}  // namespace Engine

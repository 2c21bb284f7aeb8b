#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VelmoraConnector {

enum class DataRequestState : std::int32_t { None = 0, Pending = 1, Ready = 2, Expired = 3 };

// "PENDING", "READY", "EXPIRED" exactly; anything else (null too) is None.
DataRequestState ParseDataRequestState(const std::optional<std::string>& state);

}  // namespace VelmoraConnector

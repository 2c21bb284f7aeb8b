#pragma once

#include <string>
#include <utility>
#include <vector>

namespace VelmoraConnector {

// Request headers in the order they are set.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

}  // namespace VelmoraConnector

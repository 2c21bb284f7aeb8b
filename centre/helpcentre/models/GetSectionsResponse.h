#pragma once
#include <cstdint>
#include <vector>

#include "centre/helpcentre/models/SectionModel.h"

namespace VokCenterTool {

// The sections list of one help-centre answer (all its pages).
struct GetSectionsResponse {
    std::vector<SectionModel> sections;
    std::int32_t count = 0;

    bool operator==(const GetSectionsResponse&) const = default;
};

}  // namespace VokCenterTool

#pragma once
#include <cstdint>
#include <vector>

#include "centre/helpcentre/models/CategoryModel.h"

namespace VokCenterTool {

// The categories list of one help-centre answer (all its pages).
struct GetCategoriesResponse {
    std::vector<CategoryModel> categories;
    std::int32_t count = 0;

    bool operator==(const GetCategoriesResponse&) const = default;
};

}  // namespace VokCenterTool

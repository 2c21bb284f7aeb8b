#pragma once
#include <cstdint>

#include "centre/helpcentre/models/CategoryModel.h"

namespace VokCenterTool {

// One section of a category.
struct SectionModel : CategoryModel {
    std::int64_t category_id = 0;  // NOLINT(readability-identifier-naming): the API's key

    bool operator==(const SectionModel&) const = default;
};

}  // namespace VokCenterTool

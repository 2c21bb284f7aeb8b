#pragma once
#include <cstdint>
#include <string>

namespace VokCenterTool {

// One help-centre category as the API sends it (only the members the centre reads).
struct CategoryModel {
    std::int64_t id = 0;
    std::string name;
    std::string description;

    bool operator==(const CategoryModel&) const = default;
};

}  // namespace VokCenterTool

#pragma once
#include <cstdint>
#include <string>

#include "centre/helpcentre/models/CategoryModel.h"

namespace VokCenterTool {

// One article of a section. `body` arrives as HTML; RequestManager converts it to label markup
// before the article is cached or handed out.
struct ArticleModel : CategoryModel {
    std::int64_t section_id = 0;  // NOLINT(readability-identifier-naming): the API's key
    std::string title;
    std::string body;

    bool operator==(const ArticleModel&) const = default;
};

}  // namespace VokCenterTool

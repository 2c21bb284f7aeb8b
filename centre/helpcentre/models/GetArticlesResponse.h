#pragma once
#include <cstdint>
#include <vector>

#include "centre/helpcentre/models/ArticleModel.h"

namespace VokCenterTool {

// The articles list of one help-centre answer (all its pages).
struct GetArticlesResponse {
    std::vector<ArticleModel> articles;
    std::int32_t count = 0;

    bool operator==(const GetArticlesResponse&) const = default;
};

}  // namespace VokCenterTool

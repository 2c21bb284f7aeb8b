#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "centre/helpcentre/models/GetArticlesResponse.h"
#include "centre/helpcentre/models/GetCategoriesResponse.h"
#include "centre/helpcentre/models/GetSectionsResponse.h"

namespace VokCenterTool {

// The help-centre answers by member name: members the records do not name are ignored, missing
// or null members leave the field at its zero value, a member of the wrong type (or a number out
// of its field's range) in a record that is kept fails the whole answer with HelpCenterError.
class HelpCenterJson {
public:
    template <class Response>
    struct Page {
        Response response;
        std::optional<std::string> nextPage;  // the answer's "next_page", when it names one
        std::size_t listed = 0;               // the records of the page's list, kept or not
    };
    static constexpr std::size_t kAllRecords = static_cast<std::size_t>(-1);

    // Keeps the first `maxRecords` records of the list; the rest are checked to be objects and
    // counted in `listed`, and their members are not read.
    static Page<GetCategoriesResponse> DecodeCategories(std::string_view text, std::size_t maxRecords = kAllRecords);
    static Page<GetSectionsResponse> DecodeSections(std::string_view text, std::size_t maxRecords = kAllRecords);
    static Page<GetArticlesResponse> DecodeArticles(std::string_view text, std::size_t maxRecords = kAllRecords);

    // The records as JSON objects with the API's member names (for tools and tests).
    static nlohmann::json ToJson(const CategoryModel& model);
    static nlohmann::json ToJson(const SectionModel& model);
    static nlohmann::json ToJson(const ArticleModel& model);
};

}  // namespace VokCenterTool

// A help desk's list answers (categories, sections, articles) as any server might send them.
// Each decoder either gives records or fails with HelpCenterError, nothing else; the records'
// texts are UTF-8 that can be written out again (centre-demo prints them as JSON); and the
// records written back as an answer decode to the same records, count and next page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "centre/helpcentre/client/HelpCenterError.h"
#include "centre/helpcentre/client/HelpCenterJson.h"
#include "centre/text/StringExtension.h"

namespace {

using VokCenterTool::HelpCenterJson;

template <class Page, class List, class DecodeFn>
void Check(std::string_view text, const char* listKey, List Page::*list, DecodeFn decode) {
    std::optional<decltype(decode(text))> page;
    try {
        page = decode(text);
    } catch (const VokCenterTool::HelpCenterError&) {
        return;
    }
    nlohmann::json records = nlohmann::json::array();
    for (const auto& record : (page->response).*list) records.push_back(HelpCenterJson::ToJson(record));
    std::string written;
    try {
        written = records.dump();
    } catch (const nlohmann::json::exception&) {
        std::abort();  // a text that is not UTF-8 got through
    }
    if (!VokCenterTool::StringExtension::IsValidUtf8(written)) std::abort();

    nlohmann::json answer{{listKey, records}, {"count", page->response.count}, {"next_page", nullptr}};
    if (page->nextPage) answer["next_page"] = *page->nextPage;
    const auto again = decode(answer.dump());
    nlohmann::json recordsAgain = nlohmann::json::array();
    for (const auto& record : (again.response).*list) recordsAgain.push_back(HelpCenterJson::ToJson(record));
    if (recordsAgain != records || again.response.count != page->response.count || again.nextPage != page->nextPage)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text, "categories", &VokCenterTool::GetCategoriesResponse::categories, HelpCenterJson::DecodeCategories);
    Check(text, "sections", &VokCenterTool::GetSectionsResponse::sections, HelpCenterJson::DecodeSections);
    Check(text, "articles", &VokCenterTool::GetArticlesResponse::articles, HelpCenterJson::DecodeArticles);
    return 0;
}

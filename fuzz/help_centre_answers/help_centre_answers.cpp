// A help desk's list answers (categories, sections, articles) as any server might send them.
// Each decoder either gives records or fails with HelpCenterError, nothing else; the records'
// texts are UTF-8 that can be written out again (centre-demo prints them as JSON); and the
// records written back as an answer decode to the same records, count and next page. Read up to
// a cap, a list keeps exactly the first records of the whole reading and counts the rest; it
// fails only where the whole reading fails too (records past the cap are not read).
#include <algorithm>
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
void CheckCapped(std::string_view text, std::size_t cap, List Page::*list, DecodeFn decode,
                 const std::optional<decltype(decode(text, cap))>& whole) {
    std::optional<decltype(decode(text, cap))> capped;
    try {
        capped = decode(text, cap);
    } catch (const VokCenterTool::HelpCenterError&) {
        if (whole) std::abort();  // the capped reading reads less, so it cannot fail where the whole one did not
        return;
    }
    const auto& kept = (capped->response).*list;
    if (kept.size() > cap) std::abort();
    if (!whole) return;
    const auto& all = (whole->response).*list;
    if (capped->listed != all.size() || whole->listed != all.size()) std::abort();
    if (kept.size() != std::min(cap, all.size()) || !std::equal(kept.begin(), kept.end(), all.begin())) std::abort();
    if (capped->response.count != whole->response.count || capped->nextPage != whole->nextPage) std::abort();
}

template <class Page, class List, class DecodeFn>
void Check(std::string_view text, std::size_t cap, const char* listKey, List Page::*list, DecodeFn decode) {
    std::optional<decltype(decode(text, cap))> page;
    try {
        page = decode(text, HelpCenterJson::kAllRecords);
    } catch (const VokCenterTool::HelpCenterError&) {}
    CheckCapped(text, cap, list, decode, page);
    if (!page) return;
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
    const auto again = decode(answer.dump(), HelpCenterJson::kAllRecords);
    nlohmann::json recordsAgain = nlohmann::json::array();
    for (const auto& record : (again.response).*list) recordsAgain.push_back(HelpCenterJson::ToJson(record));
    if (recordsAgain != records || again.response.count != page->response.count || again.nextPage != page->nextPage)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the cap (0 to 7 records), the rest is the answer.
    const std::size_t cap = data[0] % 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    Check(text, cap, "categories", &VokCenterTool::GetCategoriesResponse::categories, HelpCenterJson::DecodeCategories);
    Check(text, cap, "sections", &VokCenterTool::GetSectionsResponse::sections, HelpCenterJson::DecodeSections);
    Check(text, cap, "articles", &VokCenterTool::GetArticlesResponse::articles, HelpCenterJson::DecodeArticles);
    return 0;
}

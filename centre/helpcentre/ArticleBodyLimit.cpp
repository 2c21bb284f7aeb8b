#include "centre/helpcentre/ArticleBodyLimit.h"

#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterSettings.h"

namespace VokCenterTool {
namespace {

// Where the body is cut: at the limit, moved back to the start of a character and out of a tag
// left open there, and back to the last line break in the limit's last quarter when there is one.
std::size_t CutAt(std::string_view body, std::size_t limit) {
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
    const std::size_t open = body.rfind('<', cut - 1);
    if (open != std::string_view::npos && body.find('>', open) >= cut) cut = open;
    const std::size_t lineBreak = body.rfind('\n', cut - 1);
    if (lineBreak != std::string_view::npos && lineBreak + 1 >= limit - limit / 4) cut = lineBreak + 1;
    return cut;
}

}  // namespace

std::string ArticleBodyLimit::Shown(std::string_view body, std::int64_t articleId) {
    if (body.size() <= kMaxBytes) return std::string(body);
    std::string shown(body.substr(0, CutAt(body, kMaxBytes)));
    if (!shown.empty() && shown.back() != '\n') shown += "\r\n";
    shown += "\r\n" + Localisation::GetString("long_article_on_web") + "\r\n" + WebAddress(articleId);
    return shown;
}

std::string ArticleBodyLimit::WebAddress(std::int64_t articleId) {
    static constexpr std::string_view kApiPath = "/api/v2/help_center/";
    std::string address = VokCenterSettings::GetZendeskApiUrl();
    if (const std::size_t at = address.find(kApiPath); at != std::string::npos)
        address.replace(at, kApiPath.size(), "/hc/");
    return address + "articles/" + std::to_string(articleId);
}

}  // namespace VokCenterTool

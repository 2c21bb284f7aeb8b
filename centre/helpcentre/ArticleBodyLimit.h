#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace VokCenterTool {

// How much of an article the panel shows. A body longer than kMaxBytes of label markup is cut,
// at a line break where one lies near the limit and never inside a character or a tag, and ends
// with a line saying so ("long_article_on_web") and the article's address on the web: no label has
// to lay out megabytes, and the reader still finds the rest.
class ArticleBodyLimit {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // The body to show for the article `articleId` (its markup, already converted).
    static std::string Shown(std::string_view body, std::int64_t articleId);
    // The article's page on the help desk's site in the current language, e.g.
    // https://SUBDOMAIN.zendesk.com/hc/pt-br/articles/360003000112
    static std::string WebAddress(std::int64_t articleId);
};

}  // namespace VokCenterTool

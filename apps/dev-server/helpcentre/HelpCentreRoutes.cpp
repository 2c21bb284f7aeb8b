#include "apps/dev-server/helpcentre/HelpCentreRoutes.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "apps/dev-server/helpcentre/HelpCentreContent.h"
#include "apps/dev-server/server/RequestStats.h"

namespace DevServer {
namespace {

using Json = nlohmann::ordered_json;
using Content = HelpCentreContent;

// Caps both the configured page size and a per_page from the query.
constexpr int kMaxPerPage = 100;
// The timestamps in the answers are this constant, so the same content gives the same times on
// every run.
constexpr const char* kTimestamp = "2026-11-02T09:30:00Z";

// A query number that is not a whole number from 1 to the int range: answered 400.
struct BadQueryNumber {
    std::string name;
};

int QueryNumber(const httplib::Request& req, const char* name, int fallback) {
    if (!req.has_param(name)) return fallback;
    const std::string text = req.get_param_value(name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) throw BadQueryNumber{name};
    return value;
}

// The route patterns let through only digits, so -1 arises for a number too large for 64 bits. It
// goes into the ordinary id search, which then ends in a 404 when no id matches.
std::int64_t PathId(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// The address the client used, for the urls and the page links; only a plain host[:port] is
// taken from the request, anything else falls back to the loopback address.
std::string Origin(const httplib::Request& req) {
    std::string host = req.get_header_value("Host");
    // Colons and brackets are allowed so that a port or an IPv6 host such as [::1]:8443 passes; a
    // slash, space or quote does not, which keeps the value from altering the rest of a url built
    // on it.
    const bool plain = !host.empty() && host.size() < 256 && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
    if (!plain) host = "127.0.0.1:" + std::to_string(req.local_port);
    return "https://" + host;
}

// With the replace handler, bytes that are not valid UTF-8 become the replacement character, where
// dump would otherwise throw. Article bodies read from their own files reach this point without a
// UTF-8 check.
void Answer(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json; charset=UTF-8");
}

void NotFound(httplib::Response& res) {
    Answer(res, 404, Json{{"error", "RecordNotFound"}, {"description", "Not found"}});
}

// One page of a list with the pagination members of the public API.
template <class T, class ToJson>
Json Page(const httplib::Request& req, const std::string& listKey, const std::vector<const T*>& items, int perPage,
          ToJson toJson) {
    perPage = std::min(QueryNumber(req, "per_page", perPage), kMaxPerPage);
    const int page = QueryNumber(req, "page", 1);
    const int count = static_cast<int>(items.size());
    const int pageCount = std::max(1, (count + perPage - 1) / perPage);
    Json list = Json::array();
    const long long first = static_cast<long long>(page - 1) * perPage;
    for (long long i = first; i < count && i < first + perPage; ++i) list.push_back(toJson(*items[i]));
    const std::string self = Origin(req) + req.path;
    // In 64 bits: the page after the largest one a query can name is one past the int range.
    auto link = [&](long long to) -> Json {
        if (to < 1 || to > pageCount) return nullptr;
        return self + "?page=" + std::to_string(to) + "&per_page=" + std::to_string(perPage);
    };
    Json body;
    body[listKey] = std::move(list);
    body["page"] = page;
    body["previous_page"] = page > pageCount ? Json(nullptr) : link(static_cast<long long>(page) - 1);
    body["next_page"] = link(static_cast<long long>(page) + 1);
    body["per_page"] = perPage;
    body["page_count"] = pageCount;
    body["count"] = count;
    body["sort_by"] = "position";
    body["sort_order"] = "asc";
    return body;
}

// Json is the ordered variant, so members are sent in the order written here. The locale is the
// culture's stored lowercase name, so a request for pt-BR gets urls with pt-br.
Json CategoryJson(const std::string& origin, const std::string& locale, const Content::Category& c) {
    return Json{{"id", c.Id},
                {"url", origin + "/api/v2/help_center/" + locale + "/categories/" + std::to_string(c.Id) + ".json"},
                {"html_url", origin + "/hc/" + locale + "/categories/" + std::to_string(c.Id)},
                {"position", c.Position},
                {"created_at", kTimestamp},
                {"updated_at", kTimestamp},
                {"name", c.Name},
                {"description", c.Description},
                {"locale", locale},
                {"source_locale", "en-us"},
                {"outdated", false}};
}

Json SectionJson(const std::string& origin, const std::string& locale, const Content::Section& s) {
    return Json{{"id", s.Id},
                {"url", origin + "/api/v2/help_center/" + locale + "/sections/" + std::to_string(s.Id) + ".json"},
                {"html_url", origin + "/hc/" + locale + "/sections/" + std::to_string(s.Id)},
                {"category_id", s.CategoryId},
                {"position", s.Position},
                {"sorting", "manual"},
                {"created_at", kTimestamp},
                {"updated_at", kTimestamp},
                {"name", s.Name},
                {"description", s.Description},
                {"locale", locale},
                {"source_locale", "en-us"},
                {"outdated", false},
                {"parent_section_id", nullptr},
                {"theme_template", "section_page"}};
}

// Only the ids, position, title and body come from the content; the title is sent twice, as name
// and as title. The votes, flags, author and permission group are fixed values.
Json ArticleJson(const std::string& origin, const std::string& locale, const Content::Article& a) {
    return Json{{"id", a.Id},
                {"url", origin + "/api/v2/help_center/" + locale + "/articles/" + std::to_string(a.Id) + ".json"},
                {"html_url", origin + "/hc/" + locale + "/articles/" + std::to_string(a.Id)},
                {"author_id", 360000000001LL},
                {"comments_disabled", true},
                {"draft", false},
                {"promoted", false},
                {"position", a.Position},
                {"vote_sum", 0},
                {"vote_count", 0},
                {"section_id", a.SectionId},
                {"created_at", kTimestamp},
                {"updated_at", kTimestamp},
                {"name", a.Title},
                {"title", a.Title},
                {"source_locale", "en-us"},
                {"locale", locale},
                {"outdated", false},
                {"outdated_locales", Json::array()},
                {"edited_at", kTimestamp},
                {"user_segment_id", nullptr},
                {"permission_group_id", 360000000002LL},
                {"content_tag_ids", Json::array()},
                {"label_names", Json::array()},
                {"body", a.Body}};
}

}  // namespace

std::filesystem::path HelpCentreRoutes::DefaultContentDir() {
    return DEV_SERVER_HELPCENTRE_DIR;
}

void HelpCentreRoutes::Install(httplib::SSLServer& server, RequestStats& stats, const Settings& settings) {
    auto content = std::make_shared<const Content>(Content::Load(settings.ContentDir));
    const int perPage = std::clamp(settings.PerPage, 1, kMaxPerPage);
    spdlog::info("help centre: {} culture(s) from {}", content->Locales().size(), settings.ContentDir.string());

    // Counts the request, finds its culture and answers 404 when there is none.
    auto route = [&server, &stats, content](const std::string& pattern, auto handle) {
        server.Get(pattern, [&stats, content, handle](const httplib::Request& req, httplib::Response& res) {
            const std::string uri = req.path.substr(1);
            stats.Received(uri);
            const Content::Culture* culture = content->Find(req.matches[1].str());
            try {
                if (culture == nullptr)
                    NotFound(res);
                else
                    handle(req, res, *culture);
            } catch (const BadQueryNumber& bad) {
                Answer(res, 400,
                       Json{{"error", "InvalidParameter"},
                            {"description", bad.name + " must be a whole number from 1 to 2147483647"}});
            }
            stats.Answered(uri, res.status);
            spdlog::info("GET /{} -> {}", uri, res.status);
        });
    };

    const std::string base = R"(/api/v2/help_center/([A-Za-z0-9_-]+)/)";
    route(base + R"(categories\.json)",
          [perPage](const httplib::Request& req, httplib::Response& res, const Content::Culture& culture) {
              std::vector<const Content::Category*> items;
              for (const auto& c : culture.Categories) items.push_back(&c);
              const std::string origin = Origin(req);
              Answer(res, 200, Page(req, "categories", items, perPage, [&](const Content::Category& c) {
                         return CategoryJson(origin, culture.Locale, c);
                     }));
          });
    route(base + R"(categories/(\d+)/sections\.json)",
          [perPage](const httplib::Request& req, httplib::Response& res, const Content::Culture& culture) {
              const std::int64_t id = PathId(req.matches[2].str());
              const auto category = std::find_if(culture.Categories.begin(), culture.Categories.end(),
                                                 [id](const Content::Category& c) { return c.Id == id; });
              if (category == culture.Categories.end()) return NotFound(res);
              std::vector<const Content::Section*> items;
              for (const auto& s : category->Sections) items.push_back(&s);
              const std::string origin = Origin(req);
              Answer(res, 200, Page(req, "sections", items, perPage, [&](const Content::Section& s) {
                         return SectionJson(origin, culture.Locale, s);
                     }));
          });
    route(base + R"(sections/(\d+)/articles\.json)",
          [perPage](const httplib::Request& req, httplib::Response& res, const Content::Culture& culture) {
              const std::int64_t id = PathId(req.matches[2].str());
              for (const auto& category : culture.Categories) {
                  for (const auto& section : category.Sections) {
                      if (section.Id != id) continue;
                      std::vector<const Content::Article*> items;
                      for (const auto& a : section.Articles) items.push_back(&a);
                      const std::string origin = Origin(req);
                      return Answer(res, 200, Page(req, "articles", items, perPage, [&](const Content::Article& a) {
                                        return ArticleJson(origin, culture.Locale, a);
                                    }));
                  }
              }
              NotFound(res);
          });
    route(base + R"(articles/(\d+)\.json)", [](const httplib::Request& req, httplib::Response& res,
                                               const Content::Culture& culture) {
        const std::int64_t id = PathId(req.matches[2].str());
        for (const auto& category : culture.Categories)
            for (const auto& section : category.Sections)
                for (const auto& article : section.Articles)
                    if (article.Id == id)
                        return Answer(res, 200, Json{{"article", ArticleJson(Origin(req), culture.Locale, article)}});
        NotFound(res);
    });
}

}  // namespace DevServer

#pragma once

#include <filesystem>

namespace httplib {
class SSLServer;
}

namespace DevServer {

class RequestStats;

// The public help-centre API, read-only and without keys, as plain GETs:
//   /api/v2/help_center/{locale}/categories.json
//   /api/v2/help_center/{locale}/categories/{id}/sections.json
//   /api/v2/help_center/{locale}/sections/{id}/articles.json
//   /api/v2/help_center/{locale}/articles/{id}.json
// Lists come in pages ("page", "per_page" in the query) with the API's pagination members; a
// locale without content, or an id it does not know, is answered 404 with the API's error object.
class HelpCentreRoutes {
public:
    struct Settings {
        std::filesystem::path ContentDir = DefaultContentDir();
        int PerPage = 30;  // when the query names none; at most 100, as the API allows
    };

    static std::filesystem::path DefaultContentDir();
    // Loads the content (throws std::runtime_error when it is broken) and adds the routes; every
    // request is counted in stats.
    static void Install(httplib::SSLServer& server, RequestStats& stats, const Settings& settings);
};

}  // namespace DevServer

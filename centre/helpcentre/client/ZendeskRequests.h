#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "centre/futures/IFuture.h"
#include "centre/helpcentre/client/VokWebClient.h"
#include "centre/helpcentre/models/GetArticlesResponse.h"
#include "centre/helpcentre/models/GetCategoriesResponse.h"
#include "centre/helpcentre/models/GetSectionsResponse.h"

namespace VokCenterTool {

// Downloads and decodes the help centre's lists (blocking: call it on a pool thread). Failures
// propagate as exceptions. A list that spans pages is read page after page through the answer's
// "next_page", up to kMaxPages pages and only on the same scheme, host and port as the first.
// A list keeps at most kMaxRecords entries (the API gives at most 100 a page), and no further
// page is asked for once the pages read hold kMaxListBytes, so a broken or hostile help desk
// cannot make a view build millions of elements. The client's time-out bounds the whole list.
class ZendeskRequests {
public:
    static constexpr int kMaxPages = 20;
    static constexpr std::size_t kMaxRecords = 2000;
    static constexpr std::size_t kMaxListBytes = 32u * 1024u * 1024u;
    static constexpr const char* kTestArticlePath = "articles/208232185.json";

    // How one address is fetched; a host or a test may put another transport in.
    using Download = std::function<std::string(const std::string& address, const VokWebClient& client)>;

    // The addresses below the API base (VokCenterSettings::GetZendeskApiUrl()).
    static std::string CategoriesAddress(const std::string& base);
    static std::string SectionsAddress(const std::string& base, std::int64_t categoryId);
    static std::string ArticlesAddress(const std::string& base, std::int64_t sectionId);
    static std::string TestAddress(const std::string& base);

    // In the current language (the base is read now).
    GetCategoriesResponse GetCategories() const;
    GetSectionsResponse GetSections(std::int64_t categoryId) const;
    GetArticlesResponse GetArticles(std::int64_t sectionId) const;
    // The raw text of one fixed article, for diagnostics.
    std::shared_ptr<IFuture<std::string>> Test() const;

    // The same from a base read earlier: RequestManager reads it on the main thread, where the
    // language is set, so a list's address and its cache key always name the same language.
    GetCategoriesResponse GetCategoriesFrom(const std::string& base) const;
    GetSectionsResponse GetSectionsFrom(const std::string& base, std::int64_t categoryId) const;
    GetArticlesResponse GetArticlesFrom(const std::string& base, std::int64_t sectionId) const;

    // The web client's settings each download starts from.
    VokWebClient ClientSettings;
    // Empty: VokWebClient::DownloadString.
    Download Downloader;

private:
    std::string Fetch(const std::string& address, const VokWebClient& client) const;
    template <class Response, class Model, class DecodeFn>
    Response FetchAllPages(const std::string& address, DecodeFn decode, std::vector<Model> Response::*list) const;
};

}  // namespace VokCenterTool

/*
 * Builds the help centre's list addresses and reads each list, page after page, into one response.
 * The public getters differ only in address, decoder and list member; FetchAllPages does the work
 * for them, and every download goes through Fetch. Limits on time, pages, records and bytes end a
 * long list, and all but the time limit return what was read so far. Test skips decoding and hands
 * the raw text to a future.
 */
#include "centre/helpcentre/client/ZendeskRequests.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>
#include <string_view>

#include "centre/core/VokLogger.h"
#include "centre/futures/Future.h"
#include "centre/helpcentre/client/HelpCenterJson.h"
#include "centre/settings/VokCenterSettings.h"

namespace VokCenterTool {
namespace {

// "scheme://host:port" of an address, lower-cased; empty when it has none.
std::string Origin(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::size_t end = address.find_first_of("/?#", scheme + 3);
    std::string origin(address.substr(0, end));
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return origin;
}

bool SameOrigin(std::string_view first, std::string_view next) {
    // Two addresses without a scheme would both give an empty origin and match; the test for empty
    // prevents that, so a relative next page ends the list.
    const std::string origin = Origin(first);
    return !origin.empty() && origin == Origin(next);
}

}  // namespace

std::string ZendeskRequests::CategoriesAddress(const std::string& base) {
    return base + "categories.json";
}

std::string ZendeskRequests::SectionsAddress(const std::string& base, std::int64_t categoryId) {
    return base + "categories/" + std::to_string(categoryId) + "/sections.json";
}

std::string ZendeskRequests::ArticlesAddress(const std::string& base, std::int64_t sectionId) {
    return base + "sections/" + std::to_string(sectionId) + "/articles.json";
}

std::string ZendeskRequests::TestAddress(const std::string& base) {
    return base + kTestArticlePath;
}

// The client is passed to a replacement transport as well, so it can see the deadline and limits.
std::string ZendeskRequests::Fetch(const std::string& address, const VokWebClient& client) const {
    return Downloader ? Downloader(address, client) : client.DownloadString(address);
}

template <class Response, class Model, class DecodeFn>
Response ZendeskRequests::FetchAllPages(const std::string& address, DecodeFn decode,
                                        std::vector<Model> Response::*list) const {
    // A copy, so the deadline set below never lands in ClientSettings; a deadline already set
    // there is replaced.
    VokWebClient client = ClientSettings;  // one client per list
    // The time-out is the whole list's: a help desk that answers slowly cannot stretch it page by page.
    client.Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(client.TimeOutMilliseconds());
    std::string body = Fetch(address, client);
    std::size_t bytes = body.size();
    auto page = decode(body, kMaxRecords);
    // Everything but the list, count included, stays as the first page gave it; later pages only
    // add records.
    Response all = std::move(page.response);
    std::size_t listed = page.listed;
    std::vector<std::string> seen{address};
    // Starts at 1 because the first page is already read, so at most kMaxPages downloads are made.
    for (int pages = 1; pages < kMaxPages && page.nextPage; ++pages) {
        const std::string next = *page.nextPage;
        // Never off to another host, never round in a circle, and never past what a real help
        // centre can give (a list too long to show is cut, not a frozen or killed app).
        if (!SameOrigin(address, next) || std::find(seen.begin(), seen.end(), next) != seen.end()) break;
        // Leaving at the cap also keeps the unsigned subtraction below from wrapping: 1950 records
        // kept leave room for 50. Bytes are tested before a download, so the last page may carry
        // the sum past kMaxListBytes.
        if ((all.*list).size() >= kMaxRecords || bytes >= kMaxListBytes) break;
        seen.push_back(next);
        body = Fetch(next, client);
        bytes += body.size();
        // Records past the cap are not even kept while the page is read.
        page = decode(body, kMaxRecords - (all.*list).size());
        listed += page.listed;
        auto& more = page.response.*list;
        std::move(more.begin(), more.end(), std::back_inserter(all.*list));
    }
    // Warns only when entries were listed but not kept; a list ended by the page limit with all
    // its listed entries kept logs nothing.
    if (listed > (all.*list).size()) {
        VokLogger::LogWarning("a help-centre list of " + std::to_string(listed) + " entries is cut to " +
                                  std::to_string((all.*list).size()) + ": " + address,
                              "ZendeskRequests");
    }
    return all;
}

GetCategoriesResponse ZendeskRequests::GetCategoriesFrom(const std::string& base) const {
    return FetchAllPages(CategoriesAddress(base), HelpCenterJson::DecodeCategories, &GetCategoriesResponse::categories);
}

GetSectionsResponse ZendeskRequests::GetSectionsFrom(const std::string& base, std::int64_t categoryId) const {
    return FetchAllPages(SectionsAddress(base, categoryId), HelpCenterJson::DecodeSections,
                         &GetSectionsResponse::sections);
}

GetArticlesResponse ZendeskRequests::GetArticlesFrom(const std::string& base, std::int64_t sectionId) const {
    return FetchAllPages(ArticlesAddress(base, sectionId), HelpCenterJson::DecodeArticles,
                         &GetArticlesResponse::articles);
}

GetCategoriesResponse ZendeskRequests::GetCategories() const {
    return GetCategoriesFrom(VokCenterSettings::GetZendeskApiUrl());
}

GetSectionsResponse ZendeskRequests::GetSections(std::int64_t categoryId) const {
    return GetSectionsFrom(VokCenterSettings::GetZendeskApiUrl(), categoryId);
}

GetArticlesResponse ZendeskRequests::GetArticles(std::int64_t sectionId) const {
    return GetArticlesFrom(VokCenterSettings::GetZendeskApiUrl(), sectionId);
}

std::shared_ptr<IFuture<std::string>> ZendeskRequests::Test() const {
    auto future = Future<std::string>::Create();
    const std::string address = TestAddress(VokCenterSettings::GetZendeskApiUrl());
    // Captures a copy of this object and the finished address, so the work neither depends on the
    // caller's lifetime nor reads the base again later.
    future->Process([requests = *this, address] { return requests.Fetch(address, requests.ClientSettings); });
    return future;
}

}  // namespace VokCenterTool

/*
 * Checks the help desk client from the JSON text of an answer up to the records a view model
 * copies. The decoder is fed literal answers, and the paging loop of ZendeskRequests runs against
 * a replaced Downloader that returns made-up pages, so neither needs a server. These replacement
 * functions write to captured locals, which is how a test learns which pages were asked for, how
 * many, and with what deadline. The remaining tests cover the client's own limits, the in-memory
 * cache and the view model. Each test builds its own objects, so their order does not matter.
 */
#include <chrono>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "centre/helpcentre/client/HelpCenterError.h"
#include "centre/helpcentre/client/HelpCenterJson.h"
#include "centre/helpcentre/client/MemoryPersistence.h"
#include "centre/helpcentre/client/VokWebClient.h"
#include "centre/helpcentre/client/ZendeskRequests.h"
#include "centre/helpcentre/models/HelpCenterViewModel.h"

namespace VokCenterTool {
namespace {

// Both ids are above the 32-bit range, so they come through intact only if ids stay 64 bits wide
// all the way. The answer has no "description", which must read as an empty string, and next_page
// lands beside the response in nextPage, not inside it.
TEST(HelpCenterJson, ReadsTheNamedMembersOfARealAnswerAndIgnoresTheRest) {
    const auto page = HelpCenterJson::DecodeArticles(R"({
      "articles": [{
        "id": 360003000111, "url": "https://x/api/v2/help_center/en-us/articles/360003000111.json",
        "html_url": "https://x/hc/en-us/articles/360003000111", "author_id": 1, "comments_disabled": true,
        "draft": false, "promoted": false, "position": 0, "vote_sum": 0, "vote_count": 0,
        "section_id": 360002000011, "created_at": "2026-11-02T09:30:00Z", "name": "How to play",
        "title": "How to play", "source_locale": "en-us", "locale": "en-us", "outdated": false,
        "outdated_locales": [], "user_segment_id": null, "label_names": ["a"], "body": "<p>Tap</p>",
        "nested": {"deep": [1, 2, {"x": null}]}
      }],
      "page": 1, "previous_page": null,
      "next_page": "https://x/api/v2/help_center/en-us/sections/1/articles.json?page=2&per_page=1",
      "per_page": 1, "page_count": 2, "count": 2, "sort_by": "position", "sort_order": "asc"
    })");
    ASSERT_EQ(page.response.articles.size(), 1u);
    const ArticleModel& article = page.response.articles[0];
    EXPECT_EQ(article.id, 360003000111);
    EXPECT_EQ(article.section_id, 360002000011);
    EXPECT_EQ(article.name, "How to play");
    EXPECT_EQ(article.title, "How to play");
    EXPECT_EQ(article.body, "<p>Tap</p>");
    EXPECT_EQ(article.description, "");
    EXPECT_EQ(page.response.count, 2);
    EXPECT_EQ(page.nextPage, "https://x/api/v2/help_center/en-us/sections/1/articles.json?page=2&per_page=1");
}

// A null member and an absent one must give the same result: both records equal a default
// SectionModel. nextPage is an optional, so null leaves it without a value instead of holding an
// empty address.
TEST(HelpCenterJson, MissingAndNullMembersLeaveZeros) {
    const auto page = HelpCenterJson::DecodeSections(R"({"sections": [{"name": null}, {}], "next_page": null})");
    ASSERT_EQ(page.response.sections.size(), 2u);
    EXPECT_EQ(page.response.sections[0], SectionModel{});
    EXPECT_EQ(page.response.count, 0);  // no "count"
    EXPECT_FALSE(page.nextPage);
    EXPECT_TRUE(HelpCenterJson::DecodeCategories("{}").response.categories.empty());
}

TEST(HelpCenterJson, AnswersThatDoNotFitFailWhole) {
    // Each text must make the whole decode throw, so no caller gets half a list. The numbers sit
    // just past their types: 9223372036854775808 is 2^63, one more than a signed 64-bit id holds,
    // and 2147483648 is 2^31, one more than a 32-bit count holds. The byte 0xff can never occur in
    // UTF-8, and the last text stops in the middle of its list.
    const char* const cases[] = {
        "",
        "not json",
        "[]",
        R"({"categories": {}})",
        R"({"categories": [1]})",
        R"({"categories": [{"id": "7"}]})",
        R"({"categories": [{"id": 1.5}]})",
        R"({"categories": [{"id": 9223372036854775808}]})",
        R"({"categories": [{"name": 3}]})",
        R"({"count": 2147483648})",
        R"({"next_page": 2})",
        "{\"categories\": [{\"name\": \"\xff\"}]}",
        R"({"categories": [)",
    };
    for (const char* text : cases) EXPECT_THROW(HelpCenterJson::DecodeCategories(text), HelpCenterError) << text;
}

// A reader that recursed once per bracket would need 100000 stack frames here. "count" comes after
// the nested member, so reading 1 also proves that skipping ended at exactly the right bracket.
TEST(HelpCenterJson, DeepNestingInIgnoredMembersIsHarmless) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto page = HelpCenterJson::DecodeCategories(R"({"extra": )" + deep + R"(, "count": 1})");
    EXPECT_EQ(page.response.count, 1);
}

TEST(HelpCenterJson, RecordsPastTheCapAreCountedNotRead) {
    // The third record has a string id and an object as name, so reading it at all would throw.
    // With a cap of 2 it is only stepped over, which gives two records kept but three listed.
    const std::string text =
        R"({"categories": [{"id": 1}, {"id": 2}, {"id": "three", "name": {"deep": [1]}}], "count": 3,
            "next_page": "https://h.example/x.json?page=2"})";
    const auto capped = HelpCenterJson::DecodeCategories(text, 2);
    ASSERT_EQ(capped.response.categories.size(), 2u);
    EXPECT_EQ(capped.response.categories[1].id, 2);
    EXPECT_EQ(capped.listed, 3u);
    // Members after the list are still read.
    EXPECT_EQ(capped.response.count, 3);
    EXPECT_EQ(capped.nextPage, "https://h.example/x.json?page=2");
    // The whole reading does read the third record, and refuses it.
    EXPECT_THROW(HelpCenterJson::DecodeCategories(text), HelpCenterError);
    // Past the cap an entry must still be an object.
    EXPECT_THROW(HelpCenterJson::DecodeCategories(R"({"categories": [{}, 5]})", 1), HelpCenterError);
}

TEST(ZendeskRequests, ThePagesOfAListShareOneDeadline) {
    ZendeskRequests requests;
    requests.ClientSettings.TimeOutSeconds = 4;
    std::vector<std::optional<std::chrono::steady_clock::time_point>> deadlines;
    // Runs once per page and notes the deadline the client was given for it.
    requests.Downloader = [&](const std::string&, const VokWebClient& client) {
        deadlines.push_back(client.Deadline);
        // The deadline was pushed just before, so the first answer names page=2, the second
        // page=3, and so on. Every address is new, which leaves the page cap as the thing that
        // ends the loop.
        return R"({"categories": [{}], "next_page": "https://h.example/x.json?page=)" +
               std::to_string(deadlines.size() + 1) + "\"}";
    };
    const auto before = std::chrono::steady_clock::now();
    requests.GetCategoriesFrom("https://h.example/");
    ASSERT_EQ(deadlines.size(), static_cast<std::size_t>(ZendeskRequests::kMaxPages));
    ASSERT_TRUE(deadlines.front());
    // The clock is read somewhere inside the call, so the deadline can't be known exactly. It is
    // bounded instead by four seconds after the moment before the call and four seconds after a
    // moment following it.
    EXPECT_GE(*deadlines.front(), before + std::chrono::seconds(4));
    EXPECT_LE(*deadlines.front(), std::chrono::steady_clock::now() + std::chrono::seconds(4));
    // Equality with the first deadline is the point: restarting the four seconds on each page
    // would let a long list take kMaxPages times as long.
    for (const auto& deadline : deadlines) EXPECT_EQ(deadline, deadlines.front());

    // A page asked for when no time is left fails at once, before any transfer.
    VokWebClient late;
    late.Deadline = std::chrono::steady_clock::now() - std::chrono::milliseconds(1);
    EXPECT_THROW(late.DownloadString("https://127.0.0.1:1/x.json"), std::runtime_error);
}

// The paths are simply appended, so the base has to end with a slash.
TEST(ZendeskRequests, AddressesFollowTheApiPaths) {
    const std::string base = "https://h.example/api/v2/help_center/pt-br/";
    EXPECT_EQ(ZendeskRequests::CategoriesAddress(base), base + "categories.json");
    EXPECT_EQ(ZendeskRequests::SectionsAddress(base, 42), base + "categories/42/sections.json");
    EXPECT_EQ(ZendeskRequests::ArticlesAddress(base, 7), base + "sections/7/articles.json");
    EXPECT_EQ(ZendeskRequests::TestAddress(base), base + "articles/208232185.json");
}

TEST(ZendeskRequests, FollowsNextPagesOnTheSameHostOnly) {
    ZendeskRequests requests;
    std::vector<std::string> asked;
    // An empty next is written as a bare null; anything else is put in quotes as an address.
    auto page = [](int id, const std::string& next) {
        return R"({"categories": [{"id": )" + std::to_string(id) + R"(}], "count": 9, "next_page": )" +
               (next.empty() ? std::string("null") : "\"" + next + "\"") + "}";
    };
    requests.Downloader = [&](const std::string& address, const VokWebClient&) {
        asked.push_back(address);
        if (address.ends_with("categories.json")) return page(1, "https://h.example/x.json?page=2");
        // The host is compared without regard to case, so H.EXAMPLE counts as h.example and page 3
        // is fetched. Page 3 then names another host, where the loop stops but keeps what it has:
        // records 1, 2 and 3.
        if (address.ends_with("page=2")) return page(2, "https://H.EXAMPLE/x.json?page=3");
        if (address.ends_with("page=3")) return page(3, "https://elsewhere.example/x.json?page=4");
        return page(99, "");
    };
    const auto all = requests.GetCategoriesFrom("https://h.example/api/v2/help_center/en-us/");
    ASSERT_EQ(all.categories.size(), 3u);
    EXPECT_EQ(all.categories[2].id, 3);
    // count is the total the desk reports, not the number of records gathered, so it stays 9
    // beside three categories.
    EXPECT_EQ(all.count, 9);
    EXPECT_EQ(asked.size(), 3u);

    // A server whose pages never end, or point back, is read up to the cap.
    int calls = 0;
    requests.Downloader = [&](const std::string&, const VokWebClient&) {
        ++calls;
        return page(calls, "https://h.example/x.json?page=" + std::to_string(calls + 1));
    };
    EXPECT_EQ(requests.GetCategoriesFrom("https://h.example/").categories.size(),
              static_cast<std::size_t>(ZendeskRequests::kMaxPages));
    calls = 0;
    requests.Downloader = [&](const std::string&, const VokWebClient&) {
        ++calls;
        // Page 2 names itself as the next page. The first address and page 2 are read, then the
        // repeated address ends the loop with two records.
        return page(calls, "https://h.example/x.json?page=2");
    };
    EXPECT_EQ(requests.GetCategoriesFrom("https://h.example/").categories.size(), 2u);
}

TEST(ZendeskRequests, ListsTooLongToShowAreCut) {
    // A broken or hostile help desk: many entries on a page, or pages of many megabytes.
    ZendeskRequests requests;
    int asked = 0;
    // A page of n entries from id `from` on, each page naming a next one.
    auto list = [](int from, int n, const std::string& description) {
        std::string json = R"({"categories": [)";
        for (int i = 0; i < n; ++i)
            json += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(from + i) + R"(, "description": ")" +
                    description + "\"}";
        return json + R"(], "count": 123456, "next_page": "https://h.example/x.json?page=)" + std::to_string(from + n) +
               "\"}";
    };
    // A page of 1500 doesn't reach the record cap, so a second is asked for and the joined list is
    // cut. In the last case each description is 17 MiB: one page stays under the byte cap, two
    // reach it at 34 MiB, and the second page is still kept whole.
    const struct {
        const char* what;
        int perPage;
        std::size_t descriptionBytes;
        std::size_t kept;
        int pagesAsked;
    } cases[] = {
        {"one page over the cap", 2500, 0, ZendeskRequests::kMaxRecords, 1},
        {"pages that reach the cap", 1500, 0, ZendeskRequests::kMaxRecords, 2},
        {"pages that reach the byte cap", 1, 17u << 20, 2, 2},
    };
    for (const auto& c : cases) {
        asked = 0;
        const std::string description(c.descriptionBytes, 'x');
        // Holds c and description by reference, so it may be called only within this round of the
        // loop; the next round replaces it.
        requests.Downloader = [&](const std::string&, const VokWebClient&) {
            ++asked;
            // Ids start at 10000 on the first page and 20000 on the second. The step exceeds any
            // page size used here, so ids don't overlap and each next address is new.
            return list(asked * 10000, c.perPage, description);
        };
        const auto all = requests.GetCategoriesFrom("https://h.example/");
        EXPECT_EQ(all.categories.size(), c.kept) << c.what;
        EXPECT_EQ(all.categories.front().id, 10000) << c.what;
        EXPECT_EQ(all.count, 123456) << c.what;
        EXPECT_EQ(asked, c.pagesAsked) << c.what;
    }
}

TEST(VokWebClient, TimeOutIsTruncatedToWholeMilliseconds) {
    // 0.0015 s is 1.5 ms and truncates to 1. 0.0004 s truncates to 0, and like zero, negative and
    // NaN values it falls back to 10000 ms. Huge values are held to 86400000 ms, one day, before
    // they could overflow the result.
    const std::pair<float, long> cases[] = {
        {10.0f, 10000},
        {0.0015f, 1},
        {2.5f, 2500},
        {0.0f, 10000},
        {-3.0f, 10000},
        {0.0004f, 10000},
        {std::numeric_limits<float>::quiet_NaN(), 10000},
        {1e30f, 86400000},
    };
    for (const auto& [seconds, ms] : cases) {
        VokWebClient client;
        client.TimeOutSeconds = seconds;
        EXPECT_EQ(client.TimeOutMilliseconds(), ms) << seconds;
    }
}

TEST(VokWebClient, FetchesOverTlsOnly) {
    const VokWebClient client;
    for (const char* address :
         {"http://127.0.0.1:1/api/v2/help_center/en-us/categories.json", "ftp://x/y", "", "https:/"})
        EXPECT_THROW(client.DownloadString(address), HelpCenterError) << address;
}

// A stored null differs from a missing key: the fallback is returned only when the key is absent.
// Records remember the type they were put under, so asking for another type throws instead of
// returning null.
TEST(MemoryPersistence, StoresAnyRecordUnderItsKey) {
    MemoryPersistence cache;
    EXPECT_EQ(cache.Get<GetCategoriesResponse>("CategoriesEN_US"), nullptr);
    auto fallback = std::make_shared<const GetCategoriesResponse>(GetCategoriesResponse{{}, 5});
    EXPECT_EQ(cache.Get<GetCategoriesResponse>("CategoriesEN_US", fallback), fallback);
    EXPECT_TRUE(cache.Put<GetCategoriesResponse>("CategoriesEN_US", fallback));
    EXPECT_TRUE(cache.Put<GetSectionsResponse>("Sections1EN_US", nullptr));
    EXPECT_TRUE(cache.Contains("Sections1EN_US"));
    EXPECT_EQ(cache.Get<GetSectionsResponse>("Sections1EN_US", std::make_shared<const GetSectionsResponse>()),
              nullptr);  // null was stored
    EXPECT_EQ(cache.Get<GetCategoriesResponse>("CategoriesEN_US")->count, 5);
    EXPECT_THROW(cache.Get<GetArticlesResponse>("CategoriesEN_US"), std::bad_any_cast);
    auto keys = cache.Keys();
    EXPECT_EQ(keys, (std::vector<std::string>{"CategoriesEN_US", "Sections1EN_US"}));
    keys.clear();
    EXPECT_EQ(cache.Keys().size(), 2u);  // a copy
    EXPECT_TRUE(cache.Remove("Sections1EN_US"));
    EXPECT_FALSE(cache.Remove("Sections1EN_US"));
    cache.Clear();
    EXPECT_TRUE(cache.Keys().empty());
}

TEST(HelpCenterViewModel, CopiesARecordAndKeepsItsParent) {
    auto parent = std::make_shared<HelpCenterViewModel>(9, "Help Center", "");
    EXPECT_EQ(parent->ParentModel, nullptr);
    SectionModel section;
    section.id = 360002000011;
    section.name = "Getting started";
    section.description = "First steps";
    section.category_id = 1;
    const HelpCenterViewModel model(section, parent);
    EXPECT_EQ(model.Id(), 360002000011);
    EXPECT_EQ(model.Name(), "Getting started");
    EXPECT_EQ(model.Description(), "First steps");
    EXPECT_EQ(model.ParentModel, parent);
    // Without a record the id is 0 and the name empty, but the parent is still kept.
    const HelpCenterViewModel none(nullptr, parent);
    EXPECT_EQ(none.Id(), 0);
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.ParentModel, parent);
}

}  // namespace
}  // namespace VokCenterTool

// The help-centre client against dev-server's help centre over real HTTPS on loopback.
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "centre/helpcentre/client/HelpCenterError.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/text/StringExtension.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "tests/centre/support/DispatcherScene.h"
#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/TestBackend.h"

namespace VokCenterTool {
namespace {

// These ids are larger than 4294967295 and do not fit in 32 bits, so they need a 64-bit type
// throughout.
constexpr std::int64_t kPlaying = 360001000001;
constexpr std::int64_t kGettingStarted = 360002000011;
constexpr std::int64_t kPrivacyRequests = 360002000021;

// The request manager, the settings and the language are shared by the whole process. SetUp points
// them at this test's own server and TearDown takes the address, the client settings and the cache
// back, so that no test sees another's.
class HelpCentreAgainstDevServer : public ::testing::Test {
protected:
    void SetUp() override {
        // A derived fixture must have filled the arguments by now; the address set below needs the
        // port of the started server.
        backend_.Start(serverArguments_);
        VokCenterSettings::Reset();
        VokCenterSettings::SetHelpDeskBaseOverride("https://127.0.0.1:" + std::to_string(backend_.Server().Port()));
        Localisation::SetLanguage(Language::EN_US);
        auto& manager = RequestManager::Instance();
        // A list cached by an earlier test would be served without a request, and the counts of
        // received requests would be wrong.
        manager.Cache().Clear();
        manager.Requests().ClientSettings = VokWebClient{};
        // The server's certificate is signed by an authority made for the test, which the client
        // accepts only when given its file.
        manager.Requests().ClientSettings.CaFile = backend_.CaFile().string();
    }
    void TearDown() override {
        VokCenterSettings::SetHelpDeskBaseOverride(std::nullopt);
        // The old settings name a CA file that belongs to this test's backend, so they must not
        // stay in the shared client.
        RequestManager::Instance().Requests().ClientSettings = VokWebClient{};
        RequestManager::Instance().Cache().Clear();
    }

    // Frames until the future has delivered; what it delivered, or the error's text.
    template <class T>
    std::pair<std::optional<T>, std::string> Await(const std::shared_ptr<Future<T>>& future) {
        // On success the error stays empty, on failure the value does. Both are empty after a
        // timeout, which is reported below as a failure of its own.
        std::optional<T> value;
        std::string error;
        bool done = false;
        future->OnSuccess([&](IFuture<T>& f) {
            value = f.Value();
            done = true;
        });
        future->OnError([&](IFuture<T>& f) {
            try {
                // The future holds the exception itself; it has to be thrown again to get at its
                // text.
                std::rethrow_exception(f.Error());
            } catch (const std::exception& e) {
                error = e.what();
            }
            done = true;
        });
        // The steady clock keeps the limit at 20 seconds even if the system time is changed
        // meanwhile.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < end) {
            // Nothing else runs frames in a test, so the wait has to drive them itself for the
            // callbacks to be called.
            frames_.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // An ASSERT cannot be used here, since it returns without a value and this function
        // returns a pair. Callers therefore check the value before they use it.
        EXPECT_TRUE(done) << "no answer";
        return {std::move(value), error};
    }

    // The path has no leading slash and no query, so the pages of one list all count under the
    // same path.
    std::int64_t Received(const std::string& path) const { return backend_.Received(path); }

    std::vector<std::string> serverArguments_;
    IntegrationTests::TestBackend backend_;
    CentreTests::DispatcherScene frames_;
};

TEST_F(HelpCentreAgainstDevServer, EachCultureIsFetchedOnceAndThenServedFromTheCache) {
    auto& manager = RequestManager::Instance();
    auto [english, error] = Await(manager.GetCategories());
    ASSERT_TRUE(english) << error;
    ASSERT_EQ(english->categories.size(), 3u);
    EXPECT_EQ(english->count, 3);
    EXPECT_EQ(english->categories[0].id, kPlaying);
    EXPECT_EQ(english->categories[0].name, "Playing Ringtower");
    EXPECT_EQ(Received("api/v2/help_center/en-us/categories.json"), 1);
    // The key is the kind of list followed by the language's name, which keeps the languages apart
    // in one cache.
    EXPECT_TRUE(manager.Cache().Contains("CategoriesEN_US"));

    // Back to the list in the same language: no request leaves the process.
    auto [again, againError] = Await(manager.GetCategories());
    ASSERT_TRUE(again) << againError;
    EXPECT_EQ(*again, *english);
    // The count still stands at 1, which shows that the equal answer came from the cache and not
    // from a second request.
    EXPECT_EQ(Received("api/v2/help_center/en-us/categories.json"), 1);

    // Another language: other address, other key; the English entry stays.
    Localisation::SetLanguage(Language::PT_BR);
    auto [portuguese, ptError] = Await(manager.GetCategories());
    ASSERT_TRUE(portuguese) << ptError;
    // The ids are the same in every culture tested here; only the names are translated.
    EXPECT_EQ(portuguese->categories[0].id, kPlaying);
    EXPECT_EQ(portuguese->categories[0].name, "Jogando Ringtower");
    EXPECT_EQ(Received("api/v2/help_center/pt-br/categories.json"), 1);
    EXPECT_TRUE(manager.Cache().Contains("CategoriesPT_BR"));
    EXPECT_TRUE(manager.Cache().Contains("CategoriesEN_US"));

    Localisation::SetLanguage(Language::DE);
    auto [sections, sectionsError] = Await(manager.GetSections(kPlaying));
    ASSERT_TRUE(sections) << sectionsError;
    ASSERT_EQ(sections->sections.size(), 2u);
    EXPECT_EQ(sections->sections[0].name, "Erste Schritte");
    EXPECT_EQ(sections->sections[0].category_id, kPlaying);
    // A list below another also has its parent's id in the key, here "Sections360001000001DE";
    // without it the sections of two categories would share one entry.
    EXPECT_TRUE(manager.Cache().Contains("Sections" + std::to_string(kPlaying) + "DE"));
}

TEST_F(HelpCentreAgainstDevServer, ArticlesArriveWithConvertedBodies) {
    auto [articles, error] = Await(RequestManager::Instance().GetArticles(kPrivacyRequests));
    ASSERT_TRUE(articles) << error;
    // The size is asserted because indexing an empty vector below would be undefined behaviour.
    ASSERT_EQ(articles->articles.size(), 2u);
    const ArticleModel& exportArticle = articles->articles[0];
    EXPECT_EQ(exportArticle.title, "Exporting your data");
    EXPECT_EQ(exportArticle.section_id, kPrivacyRequests);
    // Searching for "<p" without the closing bracket also finds a paragraph tag that carries
    // attributes.
    EXPECT_EQ(exportArticle.body.find("<p"), std::string::npos) << exportArticle.body;
    EXPECT_NE(exportArticle.body.find("\u2022 Press <color=#000000>Request My Data</color>."), std::string::npos)
        << exportArticle.body;
    EXPECT_NE(exportArticle.body.find("\u201cSending your request\u2026\u201d"), std::string::npos)
        << exportArticle.body;
    // Converting again would change nothing the label shows.
    EXPECT_EQ(StringExtension::ConvertHtmlTags(exportArticle.body), exportArticle.body);
}

TEST_F(HelpCentreAgainstDevServer, AFailedListIsNotCachedAndIsAskedForAgain) {
    auto& manager = RequestManager::Instance();
    // No category has this id, so the server answers 404 and the error's text carries the status.
    const std::int64_t unknown = 42;
    auto [first, error] = Await(manager.GetSections(unknown));
    EXPECT_FALSE(first);
    EXPECT_NE(error.find("404"), std::string::npos) << error;
    EXPECT_FALSE(manager.Cache().Contains("Sections42EN_US"));
    auto [second, secondError] = Await(manager.GetSections(unknown));
    EXPECT_FALSE(second);
    // Failed requests are counted too: two calls and two requests mean that the failure was not
    // remembered.
    EXPECT_EQ(Received("api/v2/help_center/en-us/categories/42/sections.json"), 2);

    // A culture the help centre has no content for answers 404 as well.
    Localisation::SetLanguage(Language::FI);
    auto [finnish, finnishError] = Await(manager.GetCategories());
    EXPECT_FALSE(finnish);
    EXPECT_NE(finnishError.find("404"), std::string::npos) << finnishError;
}

TEST_F(HelpCentreAgainstDevServer, ACertificateFromAnUnknownAuthorityFails) {
    IntegrationTests::TempDirectory other;
    // This makes a second authority in a folder of its own. The running server keeps the
    // certificate of the first, so a client that trusts only the second must refuse it.
    IntegrationTests::DevServerProcess::MakeCertificates(other.Path());
    auto& manager = RequestManager::Instance();
    manager.Requests().ClientSettings.CaFile = (other.Path() / "ca.pem").string();
    auto [categories, error] = Await(manager.GetCategories());
    EXPECT_FALSE(categories);
    EXPECT_FALSE(error.empty());
    // The TLS handshake fails before any HTTP request is sent, so the server never counts one.
    EXPECT_EQ(Received("api/v2/help_center/en-us/categories.json"), 0);

    // Without a CA file only the system's authorities are trusted, which never signed it.
    manager.Requests().ClientSettings.CaFile.reset();
    auto [again, againError] = Await(manager.GetCategories());
    EXPECT_FALSE(again);
    EXPECT_EQ(Received("api/v2/help_center/en-us/categories.json"), 0);
}

TEST_F(HelpCentreAgainstDevServer, DevServerAnswersInThePublicApisShape) {
    // This client is used directly, without the request manager, so the test sees the server's raw
    // JSON, one page at a time and with no cache between.
    VokWebClient client;
    client.CaFile = backend_.CaFile().string();
    const std::string base = "https://127.0.0.1:" + std::to_string(backend_.Server().Port()) + "/api/v2/help_center/";
    const auto page = nlohmann::json::parse(client.DownloadString(
        base + "en-us/sections/" + std::to_string(kGettingStarted) + "/articles.json?per_page=1"));
    ASSERT_EQ(page["articles"].size(), 1u);
    EXPECT_EQ(page["page"], 1);
    EXPECT_EQ(page["per_page"], 1);
    // The section has two articles, so one per page gives 2 / 1 = 2 pages. The first has no page
    // before it, and the address of the next keeps the page size.
    EXPECT_EQ(page["page_count"], 2);
    EXPECT_EQ(page["count"], 2);
    EXPECT_TRUE(page["previous_page"].is_null());
    EXPECT_TRUE(page["next_page"].get<std::string>().ends_with("/articles.json?page=2&per_page=1"));
    EXPECT_EQ(page["articles"][0]["locale"], "en-us");

    const auto article = nlohmann::json::parse(client.DownloadString(base + "pt-br/articles/360003000112.json"));
    // A single article comes under "article" and not in a list, and its address needs no section;
    // the section is named in the answer.
    EXPECT_EQ(article["article"]["title"], "Vidas e continuações");
    EXPECT_EQ(article["article"]["section_id"], kGettingStarted);
    EXPECT_THROW(client.DownloadString(base + "pt-br/articles/1.json"), HelpCenterError);
}

TEST_F(HelpCentreAgainstDevServer, PageNumbersAreRangeChecked) {
    VokWebClient client;
    client.CaFile = backend_.CaFile().string();
    const std::string list =
        "https://127.0.0.1:" + std::to_string(backend_.Server().Port()) + "/api/v2/help_center/en-us/categories.json";
    // The last page a query can name: empty, with no page after it.
    const auto last = nlohmann::json::parse(client.DownloadString(list + "?page=2147483647"));
    // 2147483647 is the largest signed 32-bit number. The page lies far past the three categories,
    // yet it is answered with an empty list and not with an error.
    EXPECT_TRUE(last["categories"].empty());
    EXPECT_TRUE(last["next_page"].is_null());
    EXPECT_EQ(last["page"], 2147483647);
    // In turn: zero, a negative number, one more than the largest page, no number at all, a page
    // size of zero, and a number with a letter after it, which a parser that stops at the first
    // non-digit would take for 1.
    for (const char* query : {"?page=0", "?page=-1", "?page=2147483648", "?page=abc", "?per_page=0", "?page=1x"}) {
        try {
            client.DownloadString(list + query);
            // Reached only if the download did not throw. The failure is recorded and the loop
            // goes on, so the remaining queries are still tried.
            ADD_FAILURE() << query << " was answered";
        } catch (const HelpCenterError& e) {
            // The status is checked as well as the type, so an error with another cause does not
            // pass for a refused query.
            EXPECT_NE(std::string(e.what()).find("status 400"), std::string::npos) << query << ": " << e.what();
        }
    }
}

TEST_F(HelpCentreAgainstDevServer, TheDiagnosticArticleComesAsRawText) {
    // The shipped help centre's first article carries the diagnostic id.
    Localisation::SetLanguage(Language::DE);
    auto future = RequestManager::Instance().Requests().Test();
    bool done = false;
    // OnComplete is used as the end of the wait whatever the outcome; the state tells below which
    // one it was.
    future->OnComplete([&](IFuture<std::string>&) { done = true; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < end) {
        frames_.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After a timeout or an error the state is not Success, and the test stops before it reads a
    // value that is not there.
    ASSERT_EQ(future->State(), FutureState::Success);
    const auto json = nlohmann::json::parse(future->Value());
    EXPECT_EQ(json["article"]["id"], 208232185);
    EXPECT_EQ(json["article"]["title"], "So wird gespielt");
    EXPECT_EQ(Received("api/v2/help_center/de/articles/208232185.json"), 1);
}

class HelpCentreInSmallPages : public HelpCentreAgainstDevServer {
protected:
    // Google Test calls SetUp after the constructors, so the arguments set here are in place when
    // the base fixture starts the server.
    HelpCentreInSmallPages() { serverArguments_ = {"--helpcentre-per-page", "1"}; }
};

TEST_F(HelpCentreInSmallPages, EveryPageOfAListIsRead) {
    auto [categories, error] = Await(RequestManager::Instance().GetCategories());
    ASSERT_TRUE(categories) << error;
    ASSERT_EQ(categories->categories.size(), 3u);
    EXPECT_EQ(categories->categories[2].name, "Troubleshooting");
    // The count is that of the whole list, not the single entry a page holds.
    EXPECT_EQ(categories->count, 3);
    // Three categories at one per page take exactly three requests; no fourth is sent to find out
    // that the list has ended.
    EXPECT_EQ(Received("api/v2/help_center/en-us/categories.json"), 3);
}

// centre-demo's help verbs, as a shell user runs them.
class CentreDemoHelp : public HelpCentreAgainstDevServer {
protected:
    // The child process shares neither the settings nor the cache that SetUp prepared in this one,
    // so all it should know has to be in its arguments.
    IntegrationTests::ChildProcess::Result Run(std::vector<std::string> arguments) {
        std::vector<std::string> argv{std::string(BIN_DIR) + "/centre-demo"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return IntegrationTests::ChildProcess::Run(argv, std::chrono::seconds(30));
    }
    // These give the child what SetUp sets inside this process: the server's address and the
    // authority that signed its certificate.
    std::vector<std::string> Server() {
        return {"--help-desk", "https://127.0.0.1:" + std::to_string(backend_.Server().Port()), "--ca-file",
                backend_.CaFile().string()};
    }
};

TEST_F(CentreDemoHelp, PrintsTheListsAsJsonArrays) {
    auto args = std::vector<std::string>{"help", "sections", std::to_string(kPlaying), "--language", "pt-br"};
    for (auto& a : Server()) args.push_back(a);
    auto sections = Run(args);
    ASSERT_EQ(sections.ExitCode, 0) << sections.Err;
    const auto json = nlohmann::json::parse(sections.Out);
    // The verb prints the bare entries of all pages, without the object and the page fields that
    // the server wraps around them.
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["name"], "Primeiros passos");
    EXPECT_EQ(json[0]["category_id"], kPlaying);

    args = {"help", "articles", std::to_string(kGettingStarted), "--language", "de"};
    for (auto& a : Server()) args.push_back(a);
    auto articles = Run(args);
    ASSERT_EQ(articles.ExitCode, 0) << articles.Err;
    const auto list = nlohmann::json::parse(articles.Out);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["title"], "So wird gespielt");
    EXPECT_NE(list[0]["body"].get<std::string>().find("\u2022 Male jeden freien Abschnitt"), std::string::npos);

    args = {"help", "categories", "--language", "fi"};
    for (auto& a : Server()) args.push_back(a);
    auto missing = Run(args);
    // A culture that the program knows but the server has no content for is a failed request,
    // unlike an unknown name, which falls back to English.
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_NE(missing.Err.find("404"), std::string::npos) << missing.Err;
}

TEST_F(CentreDemoHelp, TakesACultureAsTheCentreReadsIt) {
    const struct {
        const char* culture;
        const char* firstCategory;
        bool noted;
    } cases[] = {
        {"pt-BR", "Jogando Ringtower", false},
        {"PT", "Jogando Ringtower", false},
        {"DE", "Ringtower spielen", false},
        {"xx-yy", "Playing Ringtower", true},  // matches no table: en-us, said so
    };
    // An unmatched name still exits with 0. The fallback shows only in the English list and in the
    // note on standard error, so scripts reading the output get valid JSON either way.
    for (const auto& c : cases) {
        auto args = std::vector<std::string>{"help", "categories", "--language", c.culture};
        for (auto& a : Server()) args.push_back(a);
        auto result = Run(args);
        ASSERT_EQ(result.ExitCode, 0) << c.culture << ": " << result.Err;
        EXPECT_EQ(nlohmann::json::parse(result.Out)[0]["name"], c.firstCategory) << c.culture;
        // Compared with the expected flag, so the note must also be absent for the names that
        // match.
        EXPECT_EQ(result.Err.find("note: no table matches") != std::string::npos, c.noted) << result.Err;
    }
}

// The proxy is set in both spellings because a client may read either, and the no_proxy variables
// are emptied so that an exemption inherited from the caller cannot lead around it.
TEST_F(CentreDemoHelp, WithoutAHelpDeskTheSettingsHostIsAsked) {
    // A proxy that refuses every connection keeps the request on this machine; its error names
    // the address that was built.
    auto result = IntegrationTests::ChildProcess::Run(
        {"/usr/bin/env", "https_proxy=http://127.0.0.1:9", "HTTPS_PROXY=http://127.0.0.1:9", "no_proxy=", "NO_PROXY=",
         std::string(BIN_DIR) + "/centre-demo", "help", "categories", "--language", "de", "--timeout", "5"},
        std::chrono::seconds(30));
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("https://ringtower-help.zendesk.com/api/v2/help_center/de/categories.json"),
              std::string::npos)
        << result.Err;
}

TEST_F(CentreDemoHelp, ConvertHtmlReadsStandardInput) {
    // The child is started through a shell, as the redirection of standard input is the shell's
    // work; the quotes keep paths with spaces whole.
    IntegrationTests::TempDirectory dir;
    const auto input = dir.Path() / "in.html";
    {
        // The inner block closes the stream, and so writes the text out, before the child reads
        // the file.
        std::ofstream out(input);
        out << "<p class=\"x\">Hi &amp; bye</p><li>item</li>";
    }
    auto result = IntegrationTests::ChildProcess::Run(
        {"/bin/sh", "-c", "\"" + std::string(BIN_DIR) + "/centre-demo\" convert-html < \"" + input.string() + "\""},
        std::chrono::seconds(30));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The paragraph's tag goes with its attribute, its end becomes a line break of "\r\n", the
    // entity becomes "&", and the list item gets a bullet and a space. The closing item tag leaves
    // nothing, and no newline is added at the end.
    EXPECT_EQ(result.Out, "Hi & bye\r\n\u2022 item");
}

}  // namespace
}  // namespace VokCenterTool

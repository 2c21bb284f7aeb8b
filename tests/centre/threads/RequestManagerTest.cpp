// RequestManager's cache and keys, with downloads on the pool and results through the dispatcher;
// the transport is a counting stand-in so that this also runs under ThreadSanitizer.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "centre/helpcentre/client/RequestManager.h"
#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterSettings.h"
#include "tests/centre/support/DispatcherScene.h"

namespace VokCenterTool {
namespace {

// All tests here share the one RequestManager::Instance(), so the cache, the transport, the base
// address and the language outlive a test. SetUp and TearDown both reset them, so no test sees a
// list an earlier one cached, whichever order they run in.
class RequestManagerCache : public ::testing::Test {
protected:
    void SetUp() override {
        VokCenterSettings::SetHelpDeskBaseOverride("https://help.test");
        Localisation::SetLanguage(Language::EN_US);
        manager_.Cache().Clear();
        manager_.Requests().Downloader = [this](const std::string& address, const VokWebClient&) {
            {
                std::lock_guard lock(mutex_);
                asked_.push_back(address);
            }
            // Counted before the failure check, so a refused download counts too: one failure and
            // one retry make 2.
            ++downloads_;
            if (fail_.load()) throw std::runtime_error("connection refused");
            if (address.find("/articles.json") != std::string::npos)
                return std::string(
                    R"({"articles": [{"id": 5, "title": "T", "body": "<p class=\"a\">x &amp; y</p>"}]})");
            if (address.find("/sections.json") != std::string::npos)
                return std::string(R"({"sections": [{"id": 3, "category_id": 1, "name": "S"}], "count": 1})");
            return std::string(R"({"categories": [{"id": 1, "name": "C"}], "count": 1})");
        };
    }
    void TearDown() override {
        manager_.Requests().Downloader = nullptr;
        manager_.Cache().Clear();
        VokCenterSettings::SetHelpDeskBaseOverride(std::nullopt);
        Localisation::SetLanguage(Language::EN_US);
    }

    // Runs frames on the test thread until the future's callback has come through the dispatcher,
    // and returns false after ten seconds so that a lost result fails the test instead of hanging
    // it. It is also called on futures that settled earlier, so OnComplete has to fire for those
    // as well.
    template <class T>
    bool Settle(const std::shared_ptr<Future<T>>& future) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool delivered = false;
        future->OnComplete([&](IFuture<T>&) { delivered = true; });
        while (!delivered && std::chrono::steady_clock::now() < end) {
            frames_.Frame();
            std::this_thread::yield();
        }
        return delivered;
    }

    // Hands out a copy made under the lock, so a test can sort or index it while pool threads may
    // still be adding addresses.
    std::vector<std::string> Asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

    RequestManager& manager_ = RequestManager::Instance();
    CentreTests::DispatcherScene frames_;
    std::atomic<int> downloads_{0};
    std::atomic<bool> fail_{false};
    std::mutex mutex_;
    std::vector<std::string> asked_;
};

// A key is the list's name, the id if there is one, and the enumerator's name, with nothing
// between them: "Sections", 42 and PT_BR give "Sections42PT_BR". Other tests look up the cache
// with such literal keys, so a change of format breaks them too.
TEST_F(RequestManagerCache, KeysNameTheListAndTheLanguage) {
    EXPECT_EQ(RequestManager::CategoriesKey(Language::EN_US), "CategoriesEN_US");
    EXPECT_EQ(RequestManager::SectionsKey(42, Language::PT_BR), "Sections42PT_BR");
    EXPECT_EQ(RequestManager::ArticlesKey(7, Language::DE), "Articles7DE");
    EXPECT_EQ(RequestManager::LanguageName(Language::EL), "EL");
}

TEST_F(RequestManagerCache, ASecondCallAfterTheFirstCompletedIsServedFromTheCache) {
    auto first = manager_.GetCategories();
    ASSERT_TRUE(Settle(first));
    ASSERT_EQ(first->State(), FutureState::Success);
    auto second = manager_.GetCategories();
    ASSERT_TRUE(Settle(second));
    ASSERT_EQ(second->State(), FutureState::Success);
    EXPECT_EQ(second->Value(), first->Value());
    EXPECT_EQ(downloads_.load(), 1);

    // A new language means a new key, so the cached English list does not answer and the count
    // goes from 1 to 2. The key keeps the enumerator's spelling, PT_BR, while the address uses
    // pt-br.
    Localisation::SetLanguage(Language::PT_BR);
    auto portuguese = manager_.GetCategories();
    ASSERT_TRUE(Settle(portuguese));
    EXPECT_EQ(downloads_.load(), 2);
    EXPECT_EQ(Asked().back(), "https://help.test/api/v2/help_center/pt-br/categories.json");
    EXPECT_TRUE(manager_.Cache().Contains("CategoriesPT_BR"));
    EXPECT_TRUE(manager_.Cache().Contains("CategoriesEN_US"));
}

TEST_F(RequestManagerCache, TheAddressIsTakenWhenTheCallIsMade) {
    // The language changes right after the call: the download still asks for the language of the
    // key it is stored under.
    auto english = manager_.GetSections(1);
    Localisation::SetLanguage(Language::DE);
    ASSERT_TRUE(Settle(english));
    EXPECT_EQ(Asked().at(0), "https://help.test/api/v2/help_center/en-us/categories/1/sections.json");
    EXPECT_TRUE(manager_.Cache().Contains("Sections1EN_US"));
    EXPECT_FALSE(manager_.Cache().Contains("Sections1DE"));
}

TEST_F(RequestManagerCache, AListAskedInAnotherLanguageUsesThatLanguagesAddressAndKey) {
    auto english = manager_.GetCategories(Language::EN_US);
    // The current language is set to one that neither call names, so a key or address built from
    // it instead of from the argument would show up as TR.
    Localisation::SetLanguage(Language::TR);
    auto germanSections = manager_.GetSections(4, Language::DE);
    ASSERT_TRUE(Settle(english));
    ASSERT_TRUE(Settle(germanSections));
    auto asked = Asked();  // the pool may have fetched them in either order
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"https://help.test/api/v2/help_center/de/categories/4/sections.json",
                                               "https://help.test/api/v2/help_center/en-us/categories.json"}));
    EXPECT_TRUE(manager_.Cache().Contains("CategoriesEN_US"));
    EXPECT_TRUE(manager_.Cache().Contains("Sections4DE"));
    EXPECT_FALSE(manager_.Cache().Contains("Sections4TR"));
}

TEST_F(RequestManagerCache, FailuresAreNotCached) {
    fail_ = true;
    auto failed = manager_.GetSections(3);
    ASSERT_TRUE(Settle(failed));
    ASSERT_EQ(failed->State(), FutureState::Error);
    // The exception thrown on the pool thread arrives in the future with its type kept.
    EXPECT_THROW(std::rethrow_exception(failed->Error()), std::runtime_error);
    EXPECT_FALSE(manager_.Cache().Contains("Sections3EN_US"));
    fail_ = false;
    auto retried = manager_.GetSections(3);
    ASSERT_TRUE(Settle(retried));
    EXPECT_EQ(retried->State(), FutureState::Success);
    // Two downloads show that the retry went out again and was not answered from a remembered
    // failure.
    EXPECT_EQ(downloads_.load(), 2);
}

TEST_F(RequestManagerCache, ArticleBodiesAreCachedConverted) {
    auto articles = manager_.GetArticles(9);
    ASSERT_TRUE(Settle(articles));
    ASSERT_EQ(articles->State(), FutureState::Success);
    // The opening tag is dropped, "&amp;" becomes "&" and the closing tag becomes a line break.
    // The cache holds this converted text, so a cached answer needs no second conversion.
    EXPECT_EQ(articles->Value().articles.at(0).body, "x & y\r\n");
    EXPECT_EQ(manager_.Cache().Get<GetArticlesResponse>("Articles9EN_US")->articles.at(0).body, "x & y\r\n");
}

TEST_F(RequestManagerCache, ManyListsAtOnceShareTheCacheSafely) {
    // Lists of several sections and languages in flight together, some asked for twice before the
    // first answer: the cache is read and written from several pool threads and the main thread.
    std::vector<std::shared_ptr<Future<GetArticlesResponse>>> futures;
    for (int round = 0; round < 3; ++round) {
        // Three languages times eight sections give 24 different keys, and each round asks for all
        // of them.
        for (Language language : {Language::EN_US, Language::PT_BR, Language::DE}) {
            Localisation::SetLanguage(language);
            for (int section = 0; section < 8; ++section) futures.push_back(manager_.GetArticles(section));
        }
        // Every future so far is settled before the next round starts. That is what makes the
        // count of 24 exact: rounds two and three find all their keys filled.
        for (auto& future : futures) ASSERT_TRUE(Settle(future));
    }
    for (auto& future : futures) EXPECT_EQ(future->State(), FutureState::Success);
    EXPECT_EQ(manager_.Cache().Keys().size(), 24u);
    // Only calls made before a key was filled download; later rounds never do.
    EXPECT_EQ(downloads_.load(), 24);
}

TEST_F(RequestManagerCache, CancellingEndsTheDownloadsInFlightAndNotTheNextOnes) {
    // A transport that, like the real one, ends as soon as its download is cancelled.
    std::atomic<int> waiting{0};
    manager_.Requests().Downloader = [&](const std::string&, const VokWebClient& client) -> std::string {
        // Tells the test that this download is now inside the transport.
        ++waiting;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The flag pointer is tested before it is read. The 30 second limit turns a cancel that
        // never arrives into a "never cancelled" error instead of a stuck pool thread.
        while (!(client.Cancelled && client.Cancelled->load()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        throw std::runtime_error(client.Cancelled && client.Cancelled->load() ? "cancelled" : "never cancelled");
    };
    auto categories = manager_.GetCategories();
    auto sections = manager_.GetSections(1);
    // Cancelling must meet both downloads in flight, so the test first waits until both are inside
    // the transport. This needs a pool that runs at least two items at once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waiting.load() < 2 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    ASSERT_EQ(waiting.load(), 2);
    manager_.CancelDownloads();
    ASSERT_TRUE(Settle(categories));
    ASSERT_TRUE(Settle(sections));
    for (const auto& error : {categories->Error(), sections->Error()}) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            // The message tells a real cancel from the transport's own time limit, as both end in
            // a runtime_error.
            EXPECT_STREQ(e.what(), "cancelled");
        }
    }
    EXPECT_FALSE(manager_.Cache().Contains("CategoriesEN_US"));

    // Later downloads are not cancelled by it.
    manager_.Requests().Downloader = [](const std::string&, const VokWebClient& client) {
        // Fails the download if the flag set by CancelDownloads is still seen by a request made
        // after it.
        if (client.Cancelled && client.Cancelled->load()) throw std::runtime_error("cancelled");
        return std::string(R"({"categories": [{"id": 1}]})");
    };
    // The same list as before is asked for again, and since the cancelled call left nothing in the
    // cache, this one has to go through the new transport.
    auto later = manager_.GetCategories();
    ASSERT_TRUE(Settle(later));
    EXPECT_EQ(later->State(), FutureState::Success);
}

}  // namespace
}  // namespace VokCenterTool

/*
 * Turns a list request into a future that is served from the in-memory cache or by a download.
 * Each getter builds the address and a copy of the request settings on the calling thread, then
 * gives Load a cache key and a download function. Load's worker reads the cache or downloads and
 * stores the result. Downloads share a cancel flag, which CancelDownloads raises and replaces.
 */
#include "centre/helpcentre/client/RequestManager.h"

#include <array>

#include "centre/localisation/CultureName.h"
#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/text/StringExtension.h"
#include "platform/net/CurlGlobal.h"

namespace VokCenterTool {
namespace {

// LanguageName indexes this table by the enumerator's value, so the order must follow Language.
constexpr std::array<const char*, kLanguageCount> kLanguageNames = {
    "EN_US", "PT_BR", "ES", "NO", "DE", "FR", "DA", "SV", "TR", "IT", "NL", "RU", "PL", "FI", "EL",
};

}  // namespace

// Made on the host's thread before any download goes to the pool (see CurlGlobal).
RequestManager::RequestManager() : cancelled_(std::make_shared<std::atomic<bool>>(false)) {
    Net::CurlGlobal::Ensure();
}

void RequestManager::CancelDownloads() {
    // Running downloads hold the old flag through their own shared pointer, so it stays raised for
    // them. Lowering the same flag again could let one that had not yet looked carry on; a fresh
    // flag serves later calls.
    cancelled_->store(true);
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
}

ZendeskRequests RequestManager::Requesting() const {
    // Working on a copy keeps later changes made through Requests() away from a download already
    // started.
    ZendeskRequests requests = _zendeskRequests;
    requests.ClientSettings.Cancelled = cancelled_;
    return requests;
}

RequestManager& RequestManager::Instance() {
    static RequestManager instance;
    return instance;
}

std::string RequestManager::LanguageName(Language language) {
    const auto index = static_cast<std::size_t>(language);
    // A value outside the table gives its number, so cache keys stay distinct.
    return index < kLanguageNames.size() ? kLanguageNames[index] : std::to_string(static_cast<int>(language));
}

std::string RequestManager::CategoriesKey(Language language) {
    return "Categories" + LanguageName(language);
}

std::string RequestManager::SectionsKey(std::int64_t categoryId, Language language) {
    // The word in front keeps a category and a section with the same id apart, and ties a key to
    // one stored type, as Get requires.
    return "Sections" + std::to_string(categoryId) + LanguageName(language);
}

std::string RequestManager::ArticlesKey(std::int64_t sectionId, Language language) {
    return "Articles" + std::to_string(sectionId) + LanguageName(language);
}

template <class T, class DownloadFn>
std::shared_ptr<Future<T>> RequestManager::Load(const std::string& key, DownloadFn download) {
    auto future = Future<T>::Create();
    // Decided here, on the calling thread; the worker then reads or fills the cache.
    const bool cached = _memoryPersistence.Contains(key);
    future->Process([this, key, cached, download = std::move(download)]() -> T {
        if (cached) {
            // If the entry was removed in the meantime, Get returns null and the worker downloads
            // after all.
            if (auto record = _memoryPersistence.Get<T>(key)) return *record;
        }
        // A download that throws never reaches Put, so failures are not cached and the next call
        // tries again.
        auto record = std::make_shared<const T>(download());
        _memoryPersistence.Put<T>(key, record);
        return *record;
    });
    return future;
}

std::shared_ptr<Future<GetCategoriesResponse>> RequestManager::GetCategories() {
    return GetCategories(Localisation::GetCurrentLanguage());
}

std::shared_ptr<Future<GetSectionsResponse>> RequestManager::GetSections(std::int64_t categoryId) {
    return GetSections(categoryId, Localisation::GetCurrentLanguage());
}

std::shared_ptr<Future<GetArticlesResponse>> RequestManager::GetArticles(std::int64_t sectionId) {
    return GetArticles(sectionId, Localisation::GetCurrentLanguage());
}

std::shared_ptr<Future<GetCategoriesResponse>> RequestManager::GetCategories(Language language) {
    const std::string base = VokCenterSettings::GetZendeskApiUrl(CultureName::GetCultureName(language));
    return Load<GetCategoriesResponse>(CategoriesKey(language),
                                       [requests = Requesting(), base] { return requests.GetCategoriesFrom(base); });
}

std::shared_ptr<Future<GetSectionsResponse>> RequestManager::GetSections(std::int64_t categoryId, Language language) {
    const std::string base = VokCenterSettings::GetZendeskApiUrl(CultureName::GetCultureName(language));
    return Load<GetSectionsResponse>(SectionsKey(categoryId, language), [requests = Requesting(), base, categoryId] {
        return requests.GetSectionsFrom(base, categoryId);
    });
}

std::shared_ptr<Future<GetArticlesResponse>> RequestManager::GetArticles(std::int64_t sectionId, Language language) {
    const std::string base = VokCenterSettings::GetZendeskApiUrl(CultureName::GetCultureName(language));
    return Load<GetArticlesResponse>(ArticlesKey(sectionId, language), [requests = Requesting(), base, sectionId] {
        GetArticlesResponse response = requests.GetArticlesFrom(base, sectionId);
        // Done inside the download function, so the cache receives converted bodies and a cached
        // list is not converted twice.
        for (ArticleModel& article : response.articles) article.body = StringExtension::ConvertHtmlTags(article.body);
        return response;
    });
}

}  // namespace VokCenterTool

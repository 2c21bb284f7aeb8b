#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "centre/futures/Future.h"
#include "centre/helpcentre/client/MemoryPersistence.h"
#include "centre/helpcentre/client/ZendeskRequests.h"
#include "centre/localisation/Language.h"

namespace VokCenterTool {

// The help centre's lists as futures: each is downloaded on a pool thread at most once per
// process and language, then served from the cache. Call on the main thread; the futures'
// callbacks arrive there. Article bodies are converted to label markup before they are cached.
class RequestManager {
public:
    static RequestManager& Instance();

    // In the current language.
    std::shared_ptr<Future<GetCategoriesResponse>> GetCategories();
    std::shared_ptr<Future<GetSectionsResponse>> GetSections(std::int64_t categoryId);
    std::shared_ptr<Future<GetArticlesResponse>> GetArticles(std::int64_t sectionId);
    // In a given language (a view falls back on English when its language has no such list).
    std::shared_ptr<Future<GetCategoriesResponse>> GetCategories(Language language);
    std::shared_ptr<Future<GetSectionsResponse>> GetSections(std::int64_t categoryId, Language language);
    std::shared_ptr<Future<GetArticlesResponse>> GetArticles(std::int64_t sectionId, Language language);

    // The cache keys, e.g. "CategoriesEN_US", "Sections42PT_BR", "Articles7DE".
    static std::string CategoriesKey(Language language);
    static std::string SectionsKey(std::int64_t categoryId, Language language);
    static std::string ArticlesKey(std::int64_t sectionId, Language language);
    // The language's enumerator name ("EN_US").
    static std::string LanguageName(Language language);

    // Ends the downloads in flight (their futures fail) within a few tens of milliseconds, so a
    // host that closes does not wait for a slow help desk. Later calls download as before.
    void CancelDownloads();

    MemoryPersistence& Cache() { return _memoryPersistence; }
    // The client settings (time-out, CA file) and transport the next downloads use. Main thread.
    ZendeskRequests& Requests() { return _zendeskRequests; }

private:
    RequestManager();

    // The requests a download takes to its worker: the settings of now, cancelled with the others.
    ZendeskRequests Requesting() const;
    template <class T, class DownloadFn>
    std::shared_ptr<Future<T>> Load(const std::string& key, DownloadFn download);

    // NOLINTBEGIN(readability-identifier-naming): the documented names
    MemoryPersistence _memoryPersistence;
    ZendeskRequests _zendeskRequests;
    // NOLINTEND(readability-identifier-naming)
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

}  // namespace VokCenterTool

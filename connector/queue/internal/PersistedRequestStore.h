#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace VelmoraConnector {

class IPersistence;
class FilePersistence;
class PersistedRequests;
class RawRequest;

// The queue's list of persisted requests in its store ("persisted_requests"). Changes are only
// marked; Write() puts the whole list once for all of them. In a file store the list's text is
// joined from each request's own text (made again only when that request changed) on the
// store's own thread, so a frame pays for the changes and not for the length of the list.
// Write() waits for the file when requests were added, so they are on disk when it returns;
// removals are not waited for: a later write carries them too, and a request whose removal
// is lost is sent once more, which is what at-least-once allows.
class PersistedRequestStore {
public:
    explicit PersistedRequestStore(std::shared_ptr<IPersistence> persistence);
    // Finish().
    ~PersistedRequestStore();
    PersistedRequestStore(const PersistedRequestStore&) = delete;
    PersistedRequestStore& operator=(const PersistedRequestStore&) = delete;

    const std::shared_ptr<IPersistence>& Persistence() const { return persistence_; }
    // The stored list; null when there is none.
    std::shared_ptr<PersistedRequests> Read();

    void Add(const std::shared_ptr<RawRequest>& raw);
    // Removes that very object (the store hands out the same objects for the whole process).
    void Remove(const std::shared_ptr<RawRequest>& raw);
    // Its stored form changed (a retry was counted).
    void Changed(const std::shared_ptr<RawRequest>& raw);

    // Puts the list when it changed, or when a failed write is due to be tried again.
    void Write();
    // Write(), then waits until every write has ended.
    void Finish();
    // Why the list cannot be written, while it cannot.
    const std::optional<std::string>& Failure() const { return failure_; }

    // The text of a list as the record writer makes it, joined from each entry's own text.
    static std::string JoinedText(const std::vector<std::shared_ptr<const std::string>>& entries);

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        std::weak_ptr<RawRequest> Request;  // tells a reused address from the request itself
        std::shared_ptr<const std::string> Text;
    };

    void Put(const std::shared_ptr<PersistedRequests>& list, bool wait);
    std::function<std::string()> TextMaker(const PersistedRequests& list);
    std::shared_ptr<const std::string> EntryText(const std::shared_ptr<RawRequest>& raw);
    void Observe(bool written, const std::string& error);
    void CheckBackgroundWrite();

    std::shared_ptr<IPersistence> persistence_;
    std::unordered_map<const RawRequest*, Entry> entries_;
    bool changed_ = false;
    bool added_ = false;
    bool backgroundWrite_ = false;  // handed to the store's thread, outcome not seen yet
    std::optional<std::string> failure_;
    Clock::time_point retryAt_{};
};

}  // namespace VelmoraConnector

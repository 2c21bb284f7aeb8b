#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VelmoraConnector {

class IPersistence;
class FilePersistence;
class PersistedRequests;
class RawRequest;

// The queue's list of persisted requests in its store ("persisted_requests"). Changes are only
// noted; Write() puts the whole list once for all of them. A file store's text is kept on the
// store's own thread as one text per request: a frame hands over only what changed (the texts
// of requests added or changed, and which were removed), and that thread joins, encrypts and
// writes the list, so a frame pays for its changes, not for the length of the list.
// Write() waits for the file when requests were added, so they are on disk when it returns;
// removals are not waited for, and are written at most once a second: a later write carries
// them too, and a request whose removal is lost is sent once more, which is what
// at-least-once allows.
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

    // Hands the text of every stored request to the store's thread, so that later frames hand
    // over only changes (a host does this once at start, in QueuePersistedRequests; otherwise
    // the first write does it).
    void Prepare();
    // Puts the list when it changed, or when a failed write is due to be tried again.
    void Write();
    // Write(), then waits until every write has ended.
    void Finish();
    // Why the list cannot be written, while it cannot.
    const std::optional<std::string>& Failure() const { return failure_; }

    // The text of a list as the record writer makes it, joined from each entry's own text.
    static std::string JoinedText(const std::vector<const std::string*>& entries);

private:
    using Clock = std::chrono::steady_clock;
    struct Change {
        enum class Kind { Add, Remove, Replace } What;
        std::shared_ptr<RawRequest> Request;
        std::size_t Count;  // entries a removal took out
    };
    class Mirror;

    void Put(const std::shared_ptr<PersistedRequests>& list, bool wait);
    // Hands the store's thread what it needs to bring its copy up to `list`.
    void Hand(const std::shared_ptr<PersistedRequests>& list);
    static std::string EntryText(const std::shared_ptr<RawRequest>& raw);
    void Observe(bool written, const std::string& error);
    void CheckBackgroundWrite();

    std::shared_ptr<IPersistence> persistence_;
    std::vector<Change> changes_;  // since the last write, in order
    std::shared_ptr<Mirror> mirror_;
    std::weak_ptr<PersistedRequests> mirroredAlive_;  // the list the copy is of
    std::size_t mirroredCount_ = 0;
    bool changed_ = false;
    bool added_ = false;
    bool backgroundWrite_ = false;  // handed to the store's thread, outcome not seen yet
    std::optional<std::string> failure_;
    Clock::time_point quietUntil_{};  // no write without added requests before then
};

}  // namespace VelmoraConnector

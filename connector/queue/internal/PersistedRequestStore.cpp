#include "connector/queue/internal/PersistedRequestStore.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include "connector/log/ConnectorLog.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/request/internal/RawRequest.h"
#include "connector/store/FilePersistence.h"

namespace VelmoraConnector {
namespace {
constexpr const char* Key = QueueExecutor::PersistedRequestKey;
// Writes that only take requests out of a file (a drain answers one every other frame), and
// a write that failed (a full disk), come at most at this pace: a 6 MB list is not written 60
// times a second. A crash loses at most this much of removals, whose requests are sent again.
constexpr std::chrono::seconds QuietPause{1};
}  // namespace

// The store thread's copy of the list: one text per request, in the list's order. The frame
// thread queues steps under the lock; the store's thread applies them when it writes, so a
// write that was dropped for a newer one loses no step.
class PersistedRequestStore::Mirror {
public:
    struct Step {
        enum class Kind { Reset, Append, Remove, Replace } What;
        const RawRequest* Id;  // never followed: it only names the request
        std::string Text;
        std::vector<std::pair<const RawRequest*, std::string>> All;  // of a reset
    };

    void Queue(std::vector<Step> steps, bool hasList) {
        std::lock_guard guard(lock_);
        for (auto& step : steps) pending_.push_back(std::move(step));
        hasList_ = hasList;
    }

    // On the store's thread.
    std::string Text() {
        std::vector<Step> steps;
        bool hasList = true;
        {
            std::lock_guard guard(lock_);
            steps.swap(pending_);
            hasList = hasList_;
        }
        for (auto& step : steps) Apply(step);
        if (!hasList) return R"({"Requests":null})";
        std::vector<const std::string*> texts;
        texts.reserve(entries_.size());
        for (const auto& entry : entries_) texts.push_back(&entry.second);
        return JoinedText(texts);
    }

private:
    void Apply(Step& step) {
        const auto named = [&](const auto& entry) { return entry.first == step.Id; };
        switch (step.What) {
            case Step::Kind::Reset:
                entries_ = std::move(step.All);
                break;
            case Step::Kind::Append:
                entries_.emplace_back(step.Id, std::move(step.Text));
                break;
            case Step::Kind::Remove:
                entries_.erase(std::remove_if(entries_.begin(), entries_.end(), named), entries_.end());
                break;
            case Step::Kind::Replace:
                for (auto& entry : entries_) {
                    if (named(entry)) entry.second = step.Text;
                }
                break;
        }
    }

    std::mutex lock_;
    std::vector<Step> pending_;
    bool hasList_ = true;
    std::vector<std::pair<const RawRequest*, std::string>> entries_;  // the store's thread only
};

PersistedRequestStore::PersistedRequestStore(std::shared_ptr<IPersistence> persistence)
    : persistence_(std::move(persistence)) {}

PersistedRequestStore::~PersistedRequestStore() {
    Finish();
}

std::shared_ptr<PersistedRequests> PersistedRequestStore::Read() {
    if (!persistence_) return nullptr;
    return persistence_->Get<PersistedRequests>(Key, nullptr);
}

void PersistedRequestStore::Add(const std::shared_ptr<RawRequest>& raw) {
    if (!persistence_) return;
    auto list = Read();
    if (!list) {
        // The store holds the new list at once (a file store writes it on its own thread), so
        // everyone asking it sees the same object.
        list = std::make_shared<PersistedRequests>();
        Put(list, false);
    }
    if (!list->Requests) list->Requests.emplace();
    list->Requests->push_back(raw);
    changes_.push_back({Change::Kind::Add, raw, 1});
    changed_ = added_ = true;
}

void PersistedRequestStore::Remove(const std::shared_ptr<RawRequest>& raw) {
    auto list = Read();
    if (!list || !list->Requests) return;
    auto& requests = *list->Requests;
    const auto removed = std::remove(requests.begin(), requests.end(), raw);
    if (removed == requests.end()) return;
    const auto count = static_cast<std::size_t>(requests.end() - removed);
    requests.erase(removed, requests.end());
    changes_.push_back({Change::Kind::Remove, raw, count});
    changed_ = true;
}

void PersistedRequestStore::Changed(const std::shared_ptr<RawRequest>& raw) {
    changes_.push_back({Change::Kind::Replace, raw, 0});
    changed_ = true;
}

void PersistedRequestStore::Prepare() {
    if (!dynamic_cast<FilePersistence*>(persistence_.get())) return;
    auto list = Read();
    if (!list) return;
    try {
        Hand(list);
    } catch (const std::exception&) {
        // a request that cannot be written: the write that needs it reports it
    }
}

// Both run at the end of a frame and in destructors: a failure is told, never thrown.
void PersistedRequestStore::Write() {
    try {
        CheckBackgroundWrite();
        if (!changed_) return;
        // Added requests are written at once, even while the disk is failing.
        if (!added_ && Clock::now() < quietUntil_) return;
        Put(Read(), added_);
    } catch (const std::exception& failure) {
        Observe(false, failure.what());
    }
}

void PersistedRequestStore::Finish() {
    try {
        CheckBackgroundWrite();
        if (changed_) Put(Read(), true);
        if (auto* file = dynamic_cast<FilePersistence*>(persistence_.get()); file && backgroundWrite_) {
            const auto outcome = file->AwaitWrites(Key);
            backgroundWrite_ = false;
            if (outcome) Observe(outcome->Written, outcome->Error);
        }
    } catch (const std::exception& failure) {
        Observe(false, failure.what());
    }
}

void PersistedRequestStore::Put(const std::shared_ptr<PersistedRequests>& list, bool wait) {
    changed_ = added_ = false;
    if (!list) {  // the store was cleared: nothing is left to write
        changes_.clear();
        return;
    }
    auto* file = dynamic_cast<FilePersistence*>(persistence_.get());
    try {
        if (!file) {
            changes_.clear();
            Observe(persistence_->Put(Key, list), "the store refused the write");
            return;
        }
        Hand(list);
        if (file->PutInBackground(Key, list, [mirror = mirror_] { return mirror->Text(); }) == 0) {
            Observe(false, "the store keeps an unreadable file under the name");
            return;
        }
    } catch (const std::exception& failure) {
        Observe(false, failure.what());
        return;
    }
    backgroundWrite_ = true;
    if (!wait) {
        quietUntil_ = Clock::now() + QuietPause;
        return;
    }
    const auto outcome = file->AwaitWrites(Key);
    backgroundWrite_ = false;
    if (outcome) Observe(outcome->Written, outcome->Error);
}

std::string PersistedRequestStore::EntryText(const std::shared_ptr<RawRequest>& raw) {
    return raw ? raw->ToJsonText() : std::string("null");
}

// The copy is made again whole when it may not match: at the first write, after the store
// was cleared, or when the list was changed other than through this object.
void PersistedRequestStore::Hand(const std::shared_ptr<PersistedRequests>& list) {
    std::vector<Mirror::Step> steps;
    std::size_t count = mirroredCount_;
    bool whole = !mirror_ || mirroredAlive_.lock() != list;
    for (const auto& change : changes_) {
        if (whole) break;
        switch (change.What) {
            case Change::Kind::Add:
                steps.push_back({Mirror::Step::Kind::Append, change.Request.get(), EntryText(change.Request), {}});
                ++count;
                break;
            case Change::Kind::Remove:
                steps.push_back({Mirror::Step::Kind::Remove, change.Request.get(), {}, {}});
                count -= std::min(count, change.Count);
                break;
            case Change::Kind::Replace:
                steps.push_back({Mirror::Step::Kind::Replace, change.Request.get(), EntryText(change.Request), {}});
                break;
        }
    }
    const std::size_t size = list->Requests ? list->Requests->size() : 0;
    if (whole || count != size) {
        steps.clear();
        Mirror::Step reset{Mirror::Step::Kind::Reset, nullptr, {}, {}};
        reset.All.reserve(size);
        if (list->Requests) {
            for (const auto& raw : *list->Requests) reset.All.emplace_back(raw.get(), EntryText(raw));
        }
        steps.push_back(std::move(reset));
        count = size;
    }
    if (!mirror_) mirror_ = std::make_shared<Mirror>();
    mirror_->Queue(std::move(steps), list->Requests.has_value());
    mirroredAlive_ = list;
    mirroredCount_ = count;
    changes_.clear();
}

void PersistedRequestStore::CheckBackgroundWrite() {
    auto* file = dynamic_cast<FilePersistence*>(persistence_.get());
    if (!file || !backgroundWrite_) return;
    const auto outcome = file->FinishedWrite(Key);
    if (!outcome) return;
    backgroundWrite_ = false;
    Observe(outcome->Written, outcome->Error);
}

void PersistedRequestStore::Observe(bool written, const std::string& error) {
    if (written) {
        if (failure_) ConnectorLog::Info("The stored requests are written again");
        failure_.reset();
        return;
    }
    if (failure_ != error) {
        ConnectorLog::Error("Cannot write the stored requests: " + error +
                            "; they stay queued and the write is tried again");
    }
    failure_ = error;
    changed_ = true;
    quietUntil_ = Clock::now() + QuietPause;
}

std::string PersistedRequestStore::JoinedText(const std::vector<const std::string*>& entries) {
    static constexpr std::string_view head = R"({"Requests":[)";
    static constexpr std::string_view tail = "]}";
    std::size_t size = head.size() + tail.size() + entries.size();
    for (const auto& entry : entries) size += entry->size();
    std::string text;
    text.reserve(size);
    text += head;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ',';
        text += *entries[i];
    }
    text += tail;
    return text;
}

}  // namespace VelmoraConnector

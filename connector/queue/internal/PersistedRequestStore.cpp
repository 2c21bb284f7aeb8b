#include "connector/queue/internal/PersistedRequestStore.h"

#include <algorithm>
#include <exception>

#include "connector/log/ConnectorLog.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/request/internal/RawRequest.h"
#include "connector/store/FilePersistence.h"

namespace VelmoraConnector {
namespace {
constexpr const char* Key = QueueExecutor::PersistedRequestKey;
// A write that failed (a full disk) is tried again at this pace, not every frame.
constexpr std::chrono::seconds RetryPause{1};
}  // namespace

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
    changed_ = added_ = true;
}

void PersistedRequestStore::Remove(const std::shared_ptr<RawRequest>& raw) {
    auto list = Read();
    if (!list || !list->Requests) return;
    auto& requests = *list->Requests;
    const auto removed = std::remove(requests.begin(), requests.end(), raw);
    if (removed == requests.end()) return;
    requests.erase(removed, requests.end());
    entries_.erase(raw.get());
    changed_ = true;
}

void PersistedRequestStore::Changed(const std::shared_ptr<RawRequest>& raw) {
    entries_.erase(raw.get());
    changed_ = true;
}

void PersistedRequestStore::Write() {
    CheckBackgroundWrite();
    if (!changed_) return;
    // Added requests are written at once, even while the disk is failing.
    if (failure_ && !added_ && Clock::now() < retryAt_) return;
    Put(Read(), added_);
}

void PersistedRequestStore::Finish() {
    CheckBackgroundWrite();
    if (changed_) Put(Read(), true);
    if (auto* file = dynamic_cast<FilePersistence*>(persistence_.get()); file && backgroundWrite_) {
        const auto outcome = file->AwaitWrites(Key);
        backgroundWrite_ = false;
        if (outcome) Observe(outcome->Written, outcome->Error);
    }
}

void PersistedRequestStore::Put(const std::shared_ptr<PersistedRequests>& list, bool wait) {
    changed_ = added_ = false;
    if (!list) return;  // the store was cleared: nothing is left to write
    auto* file = dynamic_cast<FilePersistence*>(persistence_.get());
    try {
        if (!file) {
            Observe(persistence_->Put(Key, list), "the store refused the write");
            return;
        }
        if (file->PutInBackground(Key, list, TextMaker(*list)) == 0) {
            Observe(false, "the store keeps an unreadable file under the name");
            return;
        }
    } catch (const std::exception& failure) {
        Observe(false, failure.what());
        return;
    }
    backgroundWrite_ = true;
    if (!wait) return;
    const auto outcome = file->AwaitWrites(Key);
    backgroundWrite_ = false;
    if (outcome) Observe(outcome->Written, outcome->Error);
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
    auto logger = ConnectorLog::Logger();
    if (written) {
        if (failure_) logger->info("The stored requests are written again");
        failure_.reset();
        return;
    }
    if (failure_ != error) {
        logger->error("Cannot write the stored requests: {}; they stay queued and the write is tried again", error);
    }
    failure_ = error;
    changed_ = true;
    retryAt_ = Clock::now() + RetryPause;
}

std::shared_ptr<const std::string> PersistedRequestStore::EntryText(const std::shared_ptr<RawRequest>& raw) {
    static const auto null = std::make_shared<const std::string>("null");
    if (!raw) return null;
    auto found = entries_.find(raw.get());
    if (found != entries_.end() && found->second.Request.lock() == raw) return found->second.Text;
    auto text = std::make_shared<const std::string>(raw->ToJsonText());
    entries_[raw.get()] = Entry{raw, text};
    return text;
}

// Made on the caller's thread from the entries' texts, which never change once made: the
// store's thread only joins them.
std::function<std::string()> PersistedRequestStore::TextMaker(const PersistedRequests& list) {
    if (!list.Requests) return [] { return std::string(R"({"Requests":null})"); };
    std::vector<std::shared_ptr<const std::string>> texts;
    texts.reserve(list.Requests->size());
    for (const auto& raw : *list.Requests) texts.push_back(EntryText(raw));
    // Entries of requests that left the list some other way.
    if (entries_.size() > 2 * texts.size() + 64) {
        std::unordered_map<const RawRequest*, Entry> kept;
        for (const auto& raw : *list.Requests) {
            if (auto found = entries_.find(raw.get()); raw && found != entries_.end()) kept.insert(*found);
        }
        entries_.swap(kept);
    }
    return [texts = std::move(texts)] { return JoinedText(texts); };
}

std::string PersistedRequestStore::JoinedText(const std::vector<std::shared_ptr<const std::string>>& entries) {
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

/*
 * Keeps listeners in an immutable list that Add and Remove replace by an edited copy under the
 * lock. Invoke takes the current list under the same lock and then calls out without it, so a
 * callback may itself add or remove listeners without a deadlock.
 */
#include "connector/push/NotifyListenerList.h"

#include <algorithm>
#include <exception>

#include "connector/log/ConnectorLog.h"

namespace VelmoraConnector {
namespace {
ListenerId NextNotifyListenerId() {
    // One counter serves every list in the process, starting at 1 so that 0 can mean no
    // registration.
    static std::atomic<ListenerId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

ListenerId NotifyListenerList::Add(NotifyListener listener) {
    auto entry = std::make_shared<Entry>();
    entry->Id = NextNotifyListenerId();
    entry->Listener = std::move(listener);
    std::lock_guard guard(lock_);
    auto grown = std::make_shared<Entries>(*entries_);
    grown->push_back(entry);
    entries_ = std::move(grown);
    return entry->Id;
}

bool NotifyListenerList::Remove(ListenerId listener) {
    std::lock_guard guard(lock_);
    auto at =
        std::find_if(entries_->begin(), entries_->end(), [&](const auto& entry) { return entry->Id == listener; });
    if (at == entries_->end()) return false;
    (*at)->Removed = true;
    auto shrunk = std::make_shared<Entries>(*entries_);
    // The position is carried over as an index, because the iterator belongs to the old list.
    shrunk->erase(shrunk->begin() + (at - entries_->begin()));
    entries_ = std::move(shrunk);
    return true;
}

std::size_t NotifyListenerList::Count() const {
    std::lock_guard guard(lock_);
    return entries_->size();
}

void NotifyListenerList::Invoke(const ObservablePath& observablePath) const {
    std::shared_ptr<const Entries> snapshot;
    {
        std::lock_guard guard(lock_);
        snapshot = entries_;
    }
    for (const auto& entry : *snapshot) {
        // The snapshot still holds entries removed since it was taken; the flag is what keeps them
        // from being called.
        if (entry->Removed) continue;
        try {
            entry->Listener(observablePath);
        } catch (const std::exception& e) {
            ConnectorLog::Error(std::string("an observable listener failed: ") + e.what());
        } catch (...) {
            ConnectorLog::Error("an observable listener failed: unknown exception");
        }
    }
}

}  // namespace VelmoraConnector

#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "connector/push/ListenerId.h"
#include "connector/push/ObservablePath.h"

namespace VelmoraConnector {

// The callbacks an observable handler tells. Adding and removing swap in a new list under a
// lock, so they may come from any thread and a notification walks a list nobody changes; the
// callbacks run on the thread that notifies, outside the lock. A callback removed while a
// notification is under way is not called by it.
class NotifyListenerList {
public:
    using NotifyListener = std::function<void(const ObservablePath& observablePath)>;

    ListenerId Add(NotifyListener listener);
    bool Remove(ListenerId listener);
    std::size_t Count() const;
    // Calls each callback in the order added; one that throws is logged and the next called.
    void Invoke(const ObservablePath& observablePath) const;

private:
    struct Entry {
        ListenerId Id = 0;
        NotifyListener Listener;
        std::atomic<bool> Removed{false};
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    mutable std::mutex lock_;
    std::shared_ptr<const Entries> entries_ = std::make_shared<const Entries>();
};

}  // namespace VelmoraConnector

#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners, like a button's onClick. Adding allocates; Invoke does not. Listeners may
// add or remove listeners while it runs: removed ones are skipped at once, added ones run from
// the next Invoke on.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Handle AddListener(Listener listener) {
        if (!listener) return 0;
        entries_.push_back({++lastHandle_, std::make_unique<Listener>(std::move(listener))});
        return lastHandle_;
    }

    bool RemoveListener(Handle handle) {
        for (auto& e : entries_)
            if (e.handle == handle && e.fn) {
                Drop(e);
                if (depth_ == 0) Compact();
                return true;
            }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) Drop(e);
        if (depth_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The listener object stays put even if the list grows, since each one is boxed.
            if (Listener* fn = entries_[i].fn.get()) (*fn)(args...);
        }
        if (--depth_ == 0 && dead_ > 0) Compact();
    }

    std::size_t listenerCount() const { return entries_.size() - dead_; }

private:
    struct Entry {
        Handle handle;
        std::unique_ptr<Listener> fn;
    };

    void Drop(Entry& e) {
        if (!e.fn) return;
        if (depth_ > 0) {
            // Still possibly running: keep the box alive until the outermost Invoke ends.
            graveyard_.push_back(std::move(e.fn));
        }
        e.fn.reset();
        ++dead_;
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
        graveyard_.clear();
        dead_ = 0;
    }

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Listener>> graveyard_;
    std::size_t dead_ = 0;
    int depth_ = 0;
    Handle lastHandle_ = 0;
};

}  // namespace Engine

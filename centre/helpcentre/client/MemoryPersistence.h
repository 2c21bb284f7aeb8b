#pragma once
#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VokCenterTool {

// The help centre's in-memory cache: any object under a string key. Every operation holds one
// lock, so the main thread and pool threads may use it at once. Objects are kept as shared
// pointers to const, so what a reader gets stays valid and unchanged after the lock is let go.
class MemoryPersistence {
public:
    virtual ~MemoryPersistence() = default;

    // The stored object as T; def when the key is absent; null when null was stored. A key that
    // holds another type throws std::bad_any_cast.
    template <class T>
    std::shared_ptr<const T> Get(const std::string& name, std::shared_ptr<const T> def = nullptr) const {
        std::lock_guard lock(mutex_);
        const auto it = _memcache.find(name);
        if (it == _memcache.end()) return def;
        return std::any_cast<std::shared_ptr<const T>>(it->second);
    }

    // Stores or replaces; always true.
    template <class T>
    bool Put(const std::string& name, std::shared_ptr<const T> value) {
        std::lock_guard lock(mutex_);
        _memcache[name] = std::move(value);
        return true;
    }

    virtual bool Contains(const std::string& name) const;
    // True when something was removed.
    virtual bool Remove(const std::string& name);
    // A copy of the keys, in key order.
    virtual std::vector<std::string> Keys() const;
    virtual void Clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::any> _memcache;  // NOLINT(readability-identifier-naming): the documented name
};

}  // namespace VokCenterTool

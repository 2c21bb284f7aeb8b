#pragma once

#include <string>
#include <vector>

namespace VelmoraConnector {

// Field visitor that lists the keys a caller may set (read-only values excluded).
class KeyCollector {
public:
    template <class T>
    void operator()(const char* key, T&) {
        keys_.emplace_back(key);
    }
    template <class T, class Converter>
    void operator()(const char* key, T&, const Converter&) {
        keys_.emplace_back(key);
    }
    template <class Getter>
    void ReadOnly(const char*, Getter&&) {}
    template <class Getter, class Setter>
    void Computed(const char* key, Getter&&, Setter&&) {
        keys_.emplace_back(key);
    }

    const std::vector<std::string>& Keys() const { return keys_; }

private:
    std::vector<std::string> keys_;
};

}  // namespace VelmoraConnector

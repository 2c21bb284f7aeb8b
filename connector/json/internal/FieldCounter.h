#pragma once

#include <cstddef>

namespace VelmoraConnector {

// Field visitor that counts the entries a record writes, so the writer can size the
// object once.
class FieldCounter {
public:
    template <class T>
    void operator()(const char*, T&) {
        ++count_;
    }
    template <class T, class Converter>
    void operator()(const char*, T&, const Converter&) {
        ++count_;
    }
    template <class Getter>
    void ReadOnly(const char*, Getter&&) {
        ++count_;
    }
    template <class Getter, class Setter>
    void Computed(const char*, Getter&&, Setter&&) {
        ++count_;
    }

    std::size_t Count() const { return count_; }

private:
    std::size_t count_ = 0;
};

}  // namespace VelmoraConnector

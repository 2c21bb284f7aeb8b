#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace VelmoraConnector {

// One value of a parsed JSON text (JsonDocument), read where the parser left it: no
// tree of our own is built. Valid while its document lives and is not parsed again; a
// default-made view refers to nothing and is only there to be filled (Find).
class JsonView {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Signed, Unsigned, Float, String, Array, Object };

    JsonView() = default;

    Kind kind() const;
    // Each number accessor needs the matching kind. Signed holds every integer that fits 64
    // signed bits, non-negative ones too; Unsigned only those beyond.
    std::int64_t Signed() const;
    std::uint64_t Unsigned() const;
    double Float() const;
    // The text of a string, the value of a boolean; false for any other kind.
    bool GetString(std::string_view& text) const;
    bool GetBoolean(bool& value) const;
    // Elements of an array.
    std::size_t Size() const;
    // The value of the last member named `key`, as a tree keeps the last of duplicate keys.
    bool Find(std::string_view key, JsonView& value) const;

    template <class F>
    void ForEachElement(F&& visit) const {
        using Visit = std::remove_reference_t<F>;
        ForEachElementWith([](void* context, const JsonView& element) { (*static_cast<Visit*>(context))(element); },
                           &visit);
    }

private:
    friend class JsonDocument;
    using Visitor = void (*)(void* context, const JsonView& element);
    void ForEachElementWith(Visitor visit, void* context) const;

    // The parser's own element handle, kept opaque so its header stays out of ours.
    alignas(8) unsigned char element_[16]{};
};

}  // namespace VelmoraConnector

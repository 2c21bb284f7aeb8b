#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace VelmoraConnector {

class FieldIndex;

// One value of a parsed JSON text (JsonDocument), read where the parser left it: no
// tree of our own is built. Valid while its document lives and is not parsed again; a
// default-made view is null and is only there to be filled (Find). A scalar's value is
// taken from the parser once, when the view is made, so reading it costs no call.
class JsonView {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Signed, Unsigned, Float, String, Array, Object };

    JsonView() = default;

    Kind kind() const { return kind_; }
    // Each number accessor needs the matching kind. Signed holds every integer that fits 64
    // signed bits, non-negative ones too; Unsigned only those beyond.
    std::int64_t Signed() const { return kind_ == Kind::Signed ? value_.signedNumber : 0; }
    std::uint64_t Unsigned() const { return kind_ == Kind::Unsigned ? value_.unsignedNumber : 0; }
    double Float() const { return kind_ == Kind::Float ? value_.floatNumber : 0; }
    // The text of a string, the value of a boolean; false for any other kind.
    bool GetString(std::string_view& text) const {
        if (kind_ != Kind::String) return false;
        text = std::string_view(value_.text.data, value_.text.length);
        return true;
    }
    bool GetBoolean(bool& value) const {
        if (kind_ != Kind::Boolean) return false;
        value = value_.boolean;
        return true;
    }
    // Elements of an array.
    std::size_t Size() const;
    // The value of the last member named `key`, as a tree keeps the last of duplicate keys.
    bool Find(std::string_view key, JsonView& value) const;
    // Walks an object's members once, putting each whose key the index knows into its slot
    // and setting its bit in `present` (index.Slots() is at most 64); a later member with the
    // same key replaces an earlier one, as in Find. `slots` holds index.Slots() entries.
    // False for a non-object.
    bool IndexMembers(const FieldIndex& index, JsonView* slots, std::uint64_t& present) const;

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
    // Made from the parser's element (passed opaquely, so its header stays out of ours).
    void Assign(const void* element);

    union Value {
        struct Text {
            const char* data;
            std::size_t length;
        } text;
        std::int64_t signedNumber;
        std::uint64_t unsignedNumber;
        double floatNumber;
        bool boolean;
        // An array's or object's element handle of the parser.
        alignas(8) unsigned char element[16];
    };
    Value value_{};
    Kind kind_ = Kind::Null;
};

}  // namespace VelmoraConnector

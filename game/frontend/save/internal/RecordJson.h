#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Ringtower::RecordJson {

// Tolerant reading of the saved records: whatever is stored, a member that is absent or not of
// its kind reads as 0, false or empty, and text that is not JSON reads as an object without
// members. Nothing here throws.

// The stored text as an object; anything else (not JSON, an array, a number...) is an empty object.
nlohmann::ordered_json ParseObject(std::string_view text);

// A whole number that fits 32 bits; anything else is 0.
std::int32_t Int32(const nlohmann::ordered_json& object, const char* member);
// A whole number that fits 64 bits; anything else is 0.
std::int64_t Int64(const nlohmann::ordered_json& object, const char* member);
// true or false; anything else is false.
bool Bool(const nlohmann::ordered_json& object, const char* member);
// The member if it is an array, else nullptr.
const nlohmann::ordered_json* Array(const nlohmann::ordered_json& object, const char* member);

// Visitors for a record's one list of fields, `template <class Self, class V> static void
// Fields(Self& self, V& v) { v("name", self.member); ... }`, in the stored member order.
class Writer {
public:
    nlohmann::ordered_json object = nlohmann::ordered_json::object();

    void operator()(const char* name, std::int32_t value) { object[name] = value; }
    void operator()(const char* name, std::int64_t value) { object[name] = value; }
    void operator()(const char* name, bool value) { object[name] = value; }
    template <class R>
    void operator()(const char* name, const std::vector<R>& list) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const R& item : list) items.push_back(Write(item));
        object[name] = std::move(items);
    }

    template <class R>
    static nlohmann::ordered_json Write(const R& record) {
        Writer w;
        R::Fields(record, w);
        return std::move(w.object);
    }
};

class Reader {
public:
    explicit Reader(const nlohmann::ordered_json& object) : object_(object) {}

    void operator()(const char* name, std::int32_t& value) { value = Int32(object_, name); }
    void operator()(const char* name, std::int64_t& value) { value = Int64(object_, name); }
    void operator()(const char* name, bool& value) { value = Bool(object_, name); }
    // Entries that are not objects are skipped.
    template <class R>
    void operator()(const char* name, std::vector<R>& list) {
        list.clear();
        if (const nlohmann::ordered_json* items = Array(object_, name))
            for (const nlohmann::ordered_json& e : *items)
                if (e.is_object()) list.push_back(Read<R>(e));
    }

    template <class R>
    static R Read(const nlohmann::ordered_json& object) {
        R record;
        Reader r(object);
        R::Fields(record, r);
        return record;
    }

private:
    const nlohmann::ordered_json& object_;
};

// The record's text: one object, members in field order, no white space.
template <class R>
std::string ToText(const R& record) {
    return Writer::Write(record).dump();
}

// The record read tolerantly from stored text.
template <class R>
R FromText(std::string_view text) {
    return Reader::Read<R>(ParseObject(text));
}

}  // namespace Ringtower::RecordJson

/*
 * Decodes one page of a help-centre list straight from the parser's events, and writes single
 * records back to JSON. The three public decoders differ by list name and by a pointer to the
 * response's vector; Decode hands both to a PageReader, which tracks its place in the text with
 * depth_, skipping_ and key_. Values flow through Scalar to Member for the answer or to Assign for
 * a record, where Integer and Text convert them. Wrong shapes and types leave as a thrown
 * HelpCenterError, so a caller never gets a half-read page.
 */
#include "centre/helpcentre/client/HelpCenterJson.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "centre/helpcentre/client/HelpCenterError.h"

namespace VokCenterTool {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Bad(std::string_view member, std::string_view expected) {
    throw HelpCenterError("help-centre answer: \"" + std::string(member) + "\" is not " + std::string(expected));
}

// A JSON value as the reader hands it on: a scalar, or one of these.
struct Null {};
struct Nested {};  // an object or an array

template <class Value>
std::int64_t Integer(std::string_view key, const Value& value) {
    using V = std::decay_t<Value>;
    // The branch is chosen at compile time from the type the parser reported. Null reads as zero;
    // a bool, a string, a Nested or a double fails, so 3.0 is refused although it is whole.
    if constexpr (std::is_same_v<V, Null>) {
        return 0;
    } else if constexpr (std::is_same_v<V, std::int64_t>) {
        return value;
    } else if constexpr (std::is_same_v<V, std::uint64_t>) {
        // The parser reports a plain 42 as unsigned, so ordinary ids come this way.
        // 9223372036854775807 still fits; 9223372036854775808 would not survive the cast and is
        // refused first.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Bad(key, "a 64-bit integer");
        return static_cast<std::int64_t>(value);
    } else {
        Bad(key, "an integer");
    }
}

template <class Value>
std::string Text(std::string_view key, Value&& value) {
    using V = std::decay_t<Value>;
    // Null becomes an empty string. A string passed as an rvalue is moved rather than copied,
    // which matters for long article bodies.
    if constexpr (std::is_same_v<V, Null>) {
        return {};
    } else if constexpr (std::is_same_v<V, std::string>) {
        return std::forward<Value>(value);
    } else {
        Bad(key, "a string");
    }
}

// One record's member, by name: false for a member the record does not name.
template <class Value>
bool Assign(CategoryModel& model, std::string_view key, Value&& value) {
    // The comma operator stores the value and then yields true. A member that comes twice is
    // assigned twice, so the last one stands, and a late null sets the field back to zero or
    // empty.
    if (key == "id") return model.id = Integer(key, value), true;
    if (key == "name") return model.name = Text(key, std::forward<Value>(value)), true;
    if (key == "description") return model.description = Text(key, std::forward<Value>(value)), true;
    return false;
}
template <class Value>
bool Assign(SectionModel& model, std::string_view key, Value&& value) {
    if (key == "category_id") return model.category_id = Integer(key, value), true;
    // The cast picks the CategoryModel overload for the shared members; passing model as it is
    // would select this same function and recurse without end.
    return Assign(static_cast<CategoryModel&>(model), key, std::forward<Value>(value));
}
template <class Value>
bool Assign(ArticleModel& model, std::string_view key, Value&& value) {
    if (key == "section_id") return model.section_id = Integer(key, value), true;
    if (key == "title") return model.title = Text(key, std::forward<Value>(value)), true;
    if (key == "body") return model.body = Text(key, std::forward<Value>(value)), true;
    return Assign(static_cast<CategoryModel&>(model), key, std::forward<Value>(value));
}

// The answer is read as it is parsed, never as a tree: a page of millions of empty records
// costs no memory beyond its text, records past the cap are checked but not kept, and members
// the records do not name are skipped whatever their nesting.
template <class Response, class Model>
class PageReader : public nlohmann::json_sax<Json> {
public:
    PageReader(const char* listKey, std::vector<Model> Response::*list, std::size_t maxRecords)
        : listKey_(listKey), list_(list), maxRecords_(maxRecords) {}

    HelpCenterJson::Page<Response> page;

    bool null() override { return Scalar(Null{}); }
    bool boolean(bool value) override { return Scalar(value); }
    bool number_integer(number_integer_t value) override { return Scalar(static_cast<std::int64_t>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(static_cast<std::uint64_t>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(static_cast<double>(value)); }
    bool string(string_t& value) override { return Scalar(std::move(value)); }
    bool binary(binary_t&) override { return Scalar(Null{}); }  // JSON text holds none

    bool start_object(std::size_t) override {
        // Inside a skipped value just the nesting is counted. For {"x": {"y": [1]}} skipping_ goes
        // 1, 2, 1, 0, and at 0 the reader is back in the answer.
        if (skipping_ > 0) return ++skipping_, true;
        switch (depth_) {
            case Depth::None:
                depth_ = Depth::Answer;
                return true;
            case Depth::Answer:
                return Compound(false);
            case Depth::List:
                // Counted before the cap is tested, so listed covers dropped records too. With
                // maxRecords_ 2 and three objects, two are stored, the third sets skipping_ to 1
                // until its closing brace, and listed ends at 3.
                ++page.listed;
                if (Records().size() < maxRecords_) {
                    depth_ = Depth::Record;
                    Records().emplace_back();
                } else {
                    skipping_ = 1;
                }
                return true;
            case Depth::Record:
                return Skip();
        }
        return true;
    }
    bool end_object() override {
        if (skipping_ > 0) return --skipping_, true;
        // A closing brace outside a skipped value ends either a record or the answer itself, as
        // objects elsewhere are skipped.
        depth_ = depth_ == Depth::Record ? Depth::List : Depth::None;
        return true;
    }
    bool start_array(std::size_t) override {
        if (skipping_ > 0) return ++skipping_, true;
        switch (depth_) {
            case Depth::None:
                throw HelpCenterError("help-centre answer is not a JSON object");
            case Depth::Answer:
                return Compound(true);
            case Depth::List:
                Bad(listKey_, "an array of objects");
            case Depth::Record:
                return Skip();
        }
        return true;
    }
    bool end_array() override {
        if (skipping_ > 0) return --skipping_, true;
        depth_ = Depth::Answer;  // only the list is an array we step into
        return true;
    }
    bool key(string_t& value) override {
        if (skipping_ == 0) key_ = std::move(value);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        throw HelpCenterError("help-centre answer is not JSON");
    }

private:
    enum class Depth { None, Answer, List, Record };

    std::vector<Model>& Records() { return page.response.*list_; }

    // An object or array inside a record: a member the record names may not be one.
    bool Skip() {
        // Called for its check: Assign throws if the record names this member, as with an object
        // for "id", and returns false for an unknown one, which is then skipped to its closing
        // bracket.
        Assign(Records().back(), key_, Nested{});
        skipping_ = 1;
        return true;
    }

    // An object or array as a member of the answer: the list steps in, anything else is skipped.
    bool Compound(bool array) {
        if (key_ == listKey_) {
            if (!array) Bad(listKey_, "an array");
            Records().clear();  // a repeated member: the last one counts
            page.listed = 0;
            depth_ = Depth::List;
            return true;
        }
        // These two are read as scalars in Member, so an object or array here is a type error and
        // not an unknown member to pass over.
        if (key_ == "count") Bad("count", "an integer");
        if (key_ == "next_page") Bad("next_page", "a string");
        skipping_ = 1;
        return true;
    }

    template <class Value>
    bool Scalar(Value&& value) {
        // Nothing inside a skipped value is type-checked, so a record past the cap may hold a
        // string for "id" and still pass.
        if (skipping_ > 0) return true;
        switch (depth_) {
            case Depth::None:
                throw HelpCenterError("help-centre answer is not a JSON object");
            case Depth::Answer:
                Member(std::forward<Value>(value));
                return true;
            case Depth::List:
                Bad(listKey_, "an array of objects");
            case Depth::Record:
                Assign(Records().back(), key_, std::forward<Value>(value));
                return true;
        }
        return true;
    }

    template <class Value>
    void Member(Value&& value) {
        if (key_ == listKey_) {
            // A null list counts as an empty one and, like a repeated array, discards records read
            // from an earlier member of that name.
            if (!std::is_same_v<std::decay_t<Value>, Null>) Bad(listKey_, "an array");
            Records().clear();
            page.listed = 0;
        } else if (key_ == "count") {
            // Integer accepts the 64-bit range, so the narrower field needs its own check:
            // 2147483647 passes, 2147483648 throws instead of wrapping.
            const std::int64_t count = Integer(key_, value);
            if (count < std::numeric_limits<std::int32_t>::min() || count > std::numeric_limits<std::int32_t>::max())
                Bad("count", "a 32-bit integer");
            page.response.count = static_cast<std::int32_t>(count);
        } else if (key_ == "next_page") {
            std::string next = Text(key_, std::forward<Value>(value));
            // Text has turned null into an empty string, so null and "" both leave nextPage
            // without a value.
            page.nextPage = next.empty() ? std::nullopt : std::optional<std::string>(std::move(next));
        }
    }

    const char* listKey_;
    std::vector<Model> Response::*list_;
    std::size_t maxRecords_;
    Depth depth_ = Depth::None;
    std::size_t skipping_ = 0;  // nesting depth inside a value that is not read
    std::string key_;
};

template <class Response, class Model>
HelpCenterJson::Page<Response> Decode(std::string_view text, const char* listKey, std::vector<Model> Response::*list,
                                      std::size_t maxRecords) {
    PageReader<Response, Model> reader(listKey, list, maxRecords);
    if (!Json::sax_parse(text.begin(), text.end(), &reader)) throw HelpCenterError("help-centre answer is not JSON");
    return std::move(reader.page);
}

Json CategoryJson(const CategoryModel& model) {
    // The library makes an object, not an array, from a list of pairs that each begin with a
    // string.
    return Json{{"id", model.id}, {"name", model.name}, {"description", model.description}};
}

}  // namespace

HelpCenterJson::Page<GetCategoriesResponse> HelpCenterJson::DecodeCategories(std::string_view text,
                                                                             std::size_t maxRecords) {
    return Decode(text, "categories", &GetCategoriesResponse::categories, maxRecords);
}
HelpCenterJson::Page<GetSectionsResponse> HelpCenterJson::DecodeSections(std::string_view text,
                                                                         std::size_t maxRecords) {
    return Decode(text, "sections", &GetSectionsResponse::sections, maxRecords);
}
HelpCenterJson::Page<GetArticlesResponse> HelpCenterJson::DecodeArticles(std::string_view text,
                                                                         std::size_t maxRecords) {
    return Decode(text, "articles", &GetArticlesResponse::articles, maxRecords);
}

nlohmann::json HelpCenterJson::ToJson(const CategoryModel& model) {
    return CategoryJson(model);
}

nlohmann::json HelpCenterJson::ToJson(const SectionModel& model) {
    Json json = CategoryJson(model);
    json["category_id"] = model.category_id;
    return json;
}

nlohmann::json HelpCenterJson::ToJson(const ArticleModel& model) {
    // The member names written here match those Assign looks for, so a written record can be read
    // back as a list entry.
    Json json = CategoryJson(model);
    json["section_id"] = model.section_id;
    json["title"] = model.title;
    json["body"] = model.body;
    return json;
}

}  // namespace VokCenterTool
